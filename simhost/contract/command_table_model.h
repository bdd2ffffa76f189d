// The host's 816-byte command table, laid out by byte offset. Every slot starts
// as a trap of its own that records an unexpected call; the stand-in host's
// operations are installed at the offsets the host uses.
#pragma once

#include <cstdint>

namespace simhost {

constexpr uint32_t COMMAND_TABLE_BYTES = 816;
constexpr uint32_t COMMAND_TABLE_FIRST_SLOT = 8;
constexpr uint32_t COMMAND_TABLE_SLOT_COUNT = 202;

class CommandTableModel {
 public:
  // Size and version as the test chooses them; the record stays 816 bytes.
  CommandTableModel(uint32_t size_field = 816, uint32_t version_field = 174);

  // What the host hands to Set_Script_Commands: the address of this pointer.
  void** Pointer_Variable() { return &table_; }
  uint8_t* Bytes() { return bytes_; }

  void* Slot(uint32_t offset) const;
  void Set_Slot(uint32_t offset, void* function);
  // The trap every slot holds until something else is installed.
  static void* Trap_For(uint32_t offset);
  bool Holds_Trap(uint32_t offset) const { return Slot(offset) == Trap_For(offset); }

 private:
  alignas(4) uint8_t bytes_[COMMAND_TABLE_BYTES];
  void* table_;
};

// Installers of the stand-in host's operations, each in the file of its model.
void Install_Object_Commands(CommandTableModel& table);  // object_commands.cpp
void Install_Save_Commands(CommandTableModel& table);    // save_commands.cpp
void Install_Script_Commands(CommandTableModel& table);  // script_commands.cpp

}  // namespace simhost
