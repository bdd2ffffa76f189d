// The module's exports: the framework's entry points, which the host looks up
// by name, each with the calling convention the host calls it with. Their
// names are listed once more in plugin/exports.txt, from which the build makes
// the linker's export lists and the tests' expected names; a new export goes
// into both.
#pragma once

#include "host/abi.h"
#include "host/command_table.h"
#include "host/host_handovers.h"
#include "host/host_records.h"

// Called by the system loader; asks for no thread notifications and
// recognises the host build. Windows refuses the request for a module with a
// TLS directory, as this one has, so thread attach and detach still arrive:
// they, like every reason, are answered 1 and do nothing.
STILLMARK_EXPORT int HOST_STDCALL DllMain(void* module, uint32_t reason, void* reserved);

// The first call of the host: hands over the extension library and the host's
// records, and takes the module's display name and version.
STILLMARK_EXPORT void HOST_CDECL Orvex_Plugin_Load(void* extension, HostConfig* config,
                                                   HostSession* session, void* unread,
                                                   PluginInfo* info);

// Writes the framework version the module was built for; always true.
STILLMARK_EXPORT bool HOST_CDECL Orvex_Check_Version(void* unread, VersionInfo* info);

// Takes the command table; true when its size and version are the ones the
// module knows, and then starts the module up. No table at all is refused.
STILLMARK_EXPORT bool HOST_CDECL Set_Script_Commands(HostCommandTable** table);

// Takes the host's callback that destroys a script on request.
STILLMARK_EXPORT void HOST_CDECL Set_Request_Destroy_Func(Request_Destroy_Fn callback);

// The last call of the host: releases what the start-up created.
STILLMARK_EXPORT void HOST_CDECL Orvex_Plugin_Unload();

// A new script of the registered type of this name, or null.
STILLMARK_EXPORT ScriptImpClass* HOST_CDECL Create_Script(const char* name);

// Every chat message of a player. The host passes the message's type, text and
// receiver after the player ID; cdecl lets the module leave them unread.
STILLMARK_EXPORT void HOST_CDECL Orvex_Chat_Hook(int player_id);
