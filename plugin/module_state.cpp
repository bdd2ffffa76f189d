#include "plugin/module_state.h"

void* extension_module = nullptr;
HostConfig* host_config = nullptr;
HostSession* host_session = nullptr;
HostCommandTable* commands = nullptr;
bool commands_accepted = false;
Request_Destroy_Fn request_destroy_func = nullptr;
IdleSettings* settings = nullptr;
HookRecord* object_create_hook = nullptr;
int32_t detector_wait_time = 0;
int32_t detector_score_threshold = 0;
