// What the host hands the module through the framework's exports, kept for the
// module's whole life. Every value starts as zero or null when the module is
// loaded and is set only by the export named beside it (plugin/exports.cpp).
// None of them is the module's to release: the host owns what they point to.
#pragma once

#include "host/command_table.h"
#include "host/host_records.h"
#include "host/host_types.h"

// The host's callback that destroys a script on request.
using Request_Destroy_Fn = void(HOST_CDECL*)(ScriptImpClass* script);

// The module handle of vorn.dll, the host's extension library: the first
// argument of Orvex_Plugin_Load. The entry-point binding looks the extension
// library's functions up in it. Never released.
extern void* extension_module;

// The host's configuration record: the second argument of Orvex_Plugin_Load.
// The game log reads from it whether to write and echo the log, and the log
// file's prefix. Host-owned.
extern HostConfig* host_config;

// The host's session record: the third argument of Orvex_Plugin_Load. The
// settings load, and the reload at a map change, read the current map's name
// from it. Host-owned.
extern HostSession* host_session;

// The host's table of operations: read by Set_Script_Commands through its
// argument and stored before the size and version check, so it refers to the
// table even when the table is refused (null when no table came at all).
// Every call of a host operation goes through it. Host-owned; never copied,
// freed or cleared.
extern HostCommandTable* commands;

// Whether the table in commands passed Set_Script_Commands' size and version
// check. Until it has (and again after a refused table) no script event and
// no handler of the module calls the host.
extern bool command_table_accepted;

// The host's callback that destroys a script, or null: stored by
// Set_Request_Destroy_Func, each call replacing the last. A script's
// Detach_From asks it to destroy the script. Never released.
extern Request_Destroy_Fn request_destroy_func;
