/*
 * Builds the table as raw bytes: two header words, then four-byte function pointers that start as
 * traps and are partly replaced by the three installers. Slots are addressed by byte offset; an
 * offset outside the slots or not a multiple of 4 reads as null and is ignored on writing.
 */
#include "simhost/contract/command_table_model.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "host/abi.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"

namespace simhost {

namespace {

// One trap per slot, so a recorded call names the slot it came through.
template <uint32_t Offset>
uint32_t HOST_CDECL Trap() {
  StandIn().call_log.Unexpected("command table slot at offset " + std::to_string(Offset));
  return 0;
}

template <size_t... Index>
constexpr auto Make_Traps(std::index_sequence<Index...>) {
  using TrapFn = uint32_t(HOST_CDECL*)();
  // Index 0 gives offset 8 and index 201 gives 812, the last slot before the end at 816.
  return std::array<TrapFn, sizeof...(Index)>{
      &Trap<COMMAND_TABLE_FIRST_SLOT + 4 * static_cast<uint32_t>(Index)>...};
}

const auto traps = Make_Traps(std::make_index_sequence<COMMAND_TABLE_SLOT_COUNT>());

bool Is_Slot_Offset(uint32_t offset) {
  return offset >= COMMAND_TABLE_FIRST_SLOT && offset < COMMAND_TABLE_BYTES && offset % 4 == 0;
}

}  // namespace

CommandTableModel::CommandTableModel(uint32_t size_field, uint32_t version_field) : table_(bytes_) {
  std::memcpy(bytes_ + 0, &size_field, 4);
  std::memcpy(bytes_ + 4, &version_field, 4);
  for (uint32_t offset = COMMAND_TABLE_FIRST_SLOT; offset < COMMAND_TABLE_BYTES; offset += 4) {
    Set_Slot(offset, Trap_For(offset));
  }
  // The installers run after the trap loop, which would otherwise overwrite their operations.
  Install_Object_Commands(*this);
  Install_Save_Commands(*this);
  Install_Script_Commands(*this);
}

void* CommandTableModel::Slot(uint32_t offset) const {
  void* function = nullptr;
  if (Is_Slot_Offset(offset)) std::memcpy(&function, bytes_ + offset, 4);
  return function;
}

void CommandTableModel::Set_Slot(uint32_t offset, void* function) {
  if (Is_Slot_Offset(offset)) std::memcpy(bytes_ + offset, &function, 4);
}

void* CommandTableModel::Trap_For(uint32_t offset) {
  if (!Is_Slot_Offset(offset)) return nullptr;
  // Offset 64, for example, takes trap (64 - 8) / 4 = 14.
  return reinterpret_cast<void*>(traps[(offset - COMMAND_TABLE_FIRST_SLOT) / 4]);
}

}  // namespace simhost
