#include "plugin/module_state.h"

void* extension_module = nullptr;
HostConfig* host_config = nullptr;
HostSession* host_session = nullptr;
HostCommandTable* commands = nullptr;
bool commands_accepted = false;
Request_Destroy_Fn request_destroy_func = nullptr;
HookRecord* object_create_hook = nullptr;
