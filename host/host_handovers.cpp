/*
 * Defines the values shared across the module, empty until the host's hand-overs.
 */
#include "host/host_handovers.h"

void* extension_module = nullptr;
HostConfig* host_config = nullptr;
HostSession* host_session = nullptr;
HostCommandTable* commands = nullptr;
bool command_table_accepted = false;
Request_Destroy_Fn request_destroy_func = nullptr;
