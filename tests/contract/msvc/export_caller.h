/* Calls into the module's exports and the handlers it registers, compiled
   with the host's own C++ ABI (tests/contract/msvc/export_caller.cpp): each with the
   convention and the exact argument list the host uses, bool results read
   from AL alone. Each puts the stack back after the call and gives in
   `stack_shift` how far the callee moved it (0 when it popped exactly what
   its convention says). Plain C: the two sides come from different C++ ABIs. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* __stdcall DllMain(module, reason, reserved); the module's int result. */
int32_t Host_Abi_Dll_Main(void* dll_main, void* module, uint32_t reason, void* reserved,
                          int32_t* stack_shift);

/* __cdecl Orvex_Plugin_Load(extension, config, session, unread, plugin_info). */
void Host_Abi_Plugin_Load(void* plugin_load, void* extension, void* config, void* session,
                          void* unread, void* plugin_info, int32_t* stack_shift);

/* __cdecl bool Orvex_Check_Version(unread, version_info); 1 for true, 0 for false. */
int32_t Host_Abi_Check_Version(void* check_version, void* unread, void* version_info,
                               int32_t* stack_shift);

/* __cdecl Set_Request_Destroy_Func(callback). */
void Host_Abi_Set_Request_Destroy_Func(void* set_destroy, void* callback, int32_t* stack_shift);

/* __cdecl bool Set_Script_Commands(table_variable); 1 for true, 0 for false. */
int32_t Host_Abi_Set_Script_Commands(void* set_commands, void** table_variable,
                                     int32_t* stack_shift);

/* __cdecl Orvex_Plugin_Unload(). */
void Host_Abi_Plugin_Unload(void* plugin_unload, int32_t* stack_shift);

/* __cdecl Orvex_Chat_Hook(player_id, type, message, receiver). */
void Host_Abi_Chat_Hook(void* chat_hook, int32_t player_id, int32_t type, const uint16_t* message,
                        int32_t receiver, int32_t* stack_shift);

/* The object-create hook's handler as the host calls it: __cdecl (data, object). */
void Host_Abi_Object_Created(void* handler, void* data, void* object, int32_t* stack_shift);

/* A purchase monitor's handler as the host calls it:
   __cdecl (first, buyer, cost, preset, data). */
void Host_Abi_Purchase(void* handler, void* first, void* buyer, int32_t cost, const char* preset,
                       const char* data, int32_t* stack_shift);

#ifdef __cplusplus
}
#endif
