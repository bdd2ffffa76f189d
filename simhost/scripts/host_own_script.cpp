/*
 * Builds a block that can be called like a script through the table its first word points to. One
 * static table serves every HostOwnScript: it is filled with traps, then the name slot is
 * replaced. The name function receives only the block's address and finds the script through the
 * shared world, so the world must know the script by then.
 */
#include "simhost/scripts/host_own_script.h"

#include <array>
#include <utility>

#include "host/abi.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"
#include "simhost/world/game_world_layout.h"

namespace simhost {

namespace {

using namespace world_offsets;

// One function per slot number, because a called slot is not told its own index.
template <size_t Slot>
uint32_t HOST_THISCALL Host_Script_Slot_Trap(void* self) {
  StandIn().call_log.Unexpected("host script slot " + std::to_string(Slot) + " on " +
                                std::to_string(Word(self)));
  return 0;
}

const char* HOST_THISCALL Get_Script_Name(void* self) {
  StandIn().call_log.Record("Get_Script_Name", {Word(self)});
  const HostOwnScript* script = StandIn().world.Host_Own_Script_At(self);
  if (script == nullptr) {
    StandIn().call_log.Unexpected("Get_Script_Name on an address that is no host script");
    // Empty rather than null, as null is the proper answer for a script without a name.
    return "";
  }
  return script->Name();
}

template <size_t... Slot>
std::array<void*, sizeof...(Slot)> Make_Script_Traps(std::index_sequence<Slot...>) {
  return {reinterpret_cast<void*>(&Host_Script_Slot_Trap<Slot>)...};
}

const void* Host_Script_Virtual_Table() {
  // Built on first use and kept until the process ends, so the blocks can hold its address.
  static const auto table = [] {
    auto slots = Make_Script_Traps(std::make_index_sequence<SCRIPT_VIRTUAL_SLOTS>());
    slots[SCRIPT_SLOT_NAME] = reinterpret_cast<void*>(&Get_Script_Name);
    return slots;
  }();
  return table.data();
}

}  // namespace

HostOwnScript::HostOwnScript(std::optional<std::string> name)
    : block_(HOST_SCRIPT_SIZE), name_(std::move(name)) {
  block_.Write_Address(0, Host_Script_Virtual_Table());
}

}  // namespace simhost
