// The host's side of the module's exports and registered handlers, compiled
// with the host's C++ ABI: the declarations below are the host's, so the
// compiler, not this file, decides how arguments go and who pops them.
#include "tests/contract/msvc/export_caller.h"

#include "tests/contract/msvc/measured_call.h"

namespace {

using DllMain_Fn = int(__stdcall*)(void* module, uint32_t reason, void* reserved);
using Plugin_Load_Fn = void(__cdecl*)(void* extension, void* config, void* session, void* unread,
                                      void* plugin_info);
using Check_Version_Fn = bool(__cdecl*)(void* unread, void* version_info);
using Destroy_Callback_Fn = void(__cdecl*)(void* script);
using Set_Destroy_Fn = void(__cdecl*)(Destroy_Callback_Fn callback);
using Set_Commands_Fn = bool(__cdecl*)(void** table_variable);
using Plugin_Unload_Fn = void(__cdecl*)();
using Chat_Hook_Fn = void(__cdecl*)(int player_id, int type, const uint16_t* message, int receiver);
using Object_Created_Fn = void(__cdecl*)(void* data, void* object);
using Purchase_Fn = void(__cdecl*)(void* first, void* buyer, int cost, const char* preset,
                                   const char* data);

// The target type carries the convention and the argument list, so a wrong alias above would
// compile here and show up only as bad values or a moved stack.
template <typename Fn>
Fn As(void* address) {
  return reinterpret_cast<Fn>(address);
}

}  // namespace

extern "C" int32_t Host_Abi_Dll_Main(void* dll_main, void* module, uint32_t reason, void* reserved,
                                     int32_t* stack_shift) {
  // Declared outside the measured statement so that the value is still there for the return after
  // the shift has been stored.
  int result = 0;
  // Under __stdcall the module itself must remove the three arguments, 12 bytes; a __cdecl DllMain
  // would leave them on the stack.
  HOST_ABI_MEASURED(result = As<DllMain_Fn>(dll_main)(module, reason, reserved));
  *stack_shift = host_abi::Stack_Shift();
  return result;
}

extern "C" void Host_Abi_Plugin_Load(void* plugin_load, void* extension, void* config,
                                     void* session, void* unread, void* plugin_info,
                                     int32_t* stack_shift) {
  // Under __cdecl the five arguments, 20 bytes, are the caller's to remove, so a callee that pops
  // them itself moves the stack.
  HOST_ABI_MEASURED(
      As<Plugin_Load_Fn>(plugin_load)(extension, config, session, unread, plugin_info));
  *stack_shift = host_abi::Stack_Shift();
}

extern "C" int32_t Host_Abi_Check_Version(void* check_version, void* unread, void* version_info,
                                          int32_t* stack_shift) {
  bool accepted = false;
  // The alias returns bool, so upper bits of EAX that the module leaves unset do not count.
  // Reading the result as an int could turn a false into a nonzero value.
  HOST_ABI_MEASURED(accepted = As<Check_Version_Fn>(check_version)(unread, version_info));
  *stack_shift = host_abi::Stack_Shift();
  // Widened to a full 32-bit 1 or 0, so no bool has to cross between the two ABIs.
  return accepted ? 1 : 0;
}

extern "C" void Host_Abi_Set_Request_Destroy_Func(void* set_destroy, void* callback,
                                                  int32_t* stack_shift) {
  // The callback travels as a plain address and gets its __cdecl type here, which keeps calling
  // conventions out of the C header.
  HOST_ABI_MEASURED(As<Set_Destroy_Fn>(set_destroy)(As<Destroy_Callback_Fn>(callback)));
  *stack_shift = host_abi::Stack_Shift();
}

extern "C" int32_t Host_Abi_Set_Script_Commands(void* set_commands, void** table_variable,
                                                int32_t* stack_shift) {
  bool accepted = false;
  // The pointer goes through unread, so a null table variable reaches the module as it is.
  HOST_ABI_MEASURED(accepted = As<Set_Commands_Fn>(set_commands)(table_variable));
  *stack_shift = host_abi::Stack_Shift();
  return accepted ? 1 : 0;
}

extern "C" void Host_Abi_Plugin_Unload(void* plugin_unload, int32_t* stack_shift) {
  // With no arguments to pop, a shift here can come only from the callee's own stack handling.
  HOST_ABI_MEASURED(As<Plugin_Unload_Fn>(plugin_unload)());
  *stack_shift = host_abi::Stack_Shift();
}

extern "C" void Host_Abi_Chat_Hook(void* chat_hook, int32_t player_id, int32_t type,
                                   const uint16_t* message, int32_t receiver,
                                   int32_t* stack_shift) {
  // The text is a pointer to 16-bit units and is passed on without a copy, so it must stay valid
  // for the whole call.
  HOST_ABI_MEASURED(As<Chat_Hook_Fn>(chat_hook)(player_id, type, message, receiver));
  *stack_shift = host_abi::Stack_Shift();
}

extern "C" void Host_Abi_Object_Created(void* handler, void* data, void* object,
                                        int32_t* stack_shift) {
  // The address is that of a handler the module registered, not of an export, but it is typed and
  // measured in the same way.
  HOST_ABI_MEASURED(As<Object_Created_Fn>(handler)(data, object));
  *stack_shift = host_abi::Stack_Shift();
}

extern "C" void Host_Abi_Purchase(void* handler, void* first, void* buyer, int32_t cost,
                                  const char* preset, const char* data, int32_t* stack_shift) {
  // The cost is passed by value between pointers, so a handler with a different argument order
  // would take an address for the amount.
  HOST_ABI_MEASURED(As<Purchase_Fn>(handler)(first, buyer, cost, preset, data));
  *stack_shift = host_abi::Stack_Shift();
}
