// Values the module keeps for its whole life. All start as zero or null.
#pragma once

#include "host/command_table.h"
#include "host/host_records.h"

struct HookRecord;

// The host's callback that destroys a script on request.
using Request_Destroy_Fn = void(HOST_CDECL*)(ScriptImpClass* script);

extern void* extension_module;      // vorn.dll, from Orvex_Plugin_Load
extern HostConfig* host_config;     // host-owned
extern HostSession* host_session;   // host-owned
extern HostCommandTable* commands;  // host-owned, set before the table check
extern bool commands_accepted;      // the table in commands passed the check; until then
                                    // (or after a refused table) no script event and no
                                    // handler of the module calls the host
extern Request_Destroy_Fn request_destroy_func;
extern HookRecord* object_create_hook;  // made by the start-up, released once withdrawn
