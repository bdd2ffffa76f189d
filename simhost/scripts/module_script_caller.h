// The host's side of the module's scripts: creating them by name, handing
// them parameters, attaching them to objects, calling every slot by position
// and destroying them through slot 0. Every slot call has its stack checked;
// one that leaves the stack shifted is recorded as an unexpected call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "simhost/process/plugin_module.h"
#include "simhost/scripts/call_thiscall.h"
#include "simhost/world/save_file.h"

namespace simhost {

// Slot positions as the host's compiler lays out a script's table: one slot
// for the virtual destructor, then the observer's events, then the script's own.
enum ScriptSlot : uint32_t {
  SLOT_DELETING_DESTRUCTOR = 0,
  SLOT_GET_SCRIPT_NAME = 1,
  SLOT_ATTACH_TO = 2,
  SLOT_DETACH_FROM = 3,
  SLOT_ON_CREATED = 4,
  SLOT_ON_CUSTOM_EVENT = 8,
  SLOT_ON_TIMER_EXPIRED = 12,
  SLOT_OWNER_OBJECT = 17,
  SLOT_OWNER_FIELD = 18,
  SLOT_PARSE_PARAMETERS = 19,
  SLOT_FORMAT_PARAMETERS = 20,
  SLOT_SAVE_STATE = 21,
  SLOT_LOAD_STATE = 22,
  SLOT_AFTER_CREATE = 25,
};
constexpr uint32_t SCRIPT_SLOTS = 26;

// The argument words each slot takes after the script itself.
extern const uint8_t SCRIPT_SLOT_WORDS[SCRIPT_SLOTS];

// The deleting destructor's flag that asks for the memory back.
constexpr uint32_t DELETE_MEMORY = 1;

// Byte offsets of a script's fields.
namespace script_offsets {
constexpr size_t SLOT_TABLE = 0;
constexpr size_t RESERVED = 4;
constexpr size_t OWNER = 8;
constexpr size_t PARAM_COUNT = 12;
constexpr size_t PARAMS = 16;
constexpr size_t FACTORY = 20;
constexpr size_t SAVED_VARIABLES = 24;
constexpr size_t SCRIPT_IMP_SIZE = 28;
}  // namespace script_offsets

// The address in a script's table at a slot.
const void* Script_Slot_Address(const void* script, uint32_t slot);

// Calls a slot by position with exactly these words; a shifted stack is recorded.
ThiscallResult Call_Script_Slot_Words(void* script, uint32_t slot, const uint32_t* words,
                                      uint32_t count);
// The same, with the slot's own number of words checked first.
uint32_t Call_Script_Slot(void* script, uint32_t slot, std::initializer_list<uint32_t> words);

// A 32-bit word of a script's fields, by byte offset.
uint32_t Script_Word(const void* script, size_t offset);

class ModuleScriptCaller {
 public:
  explicit ModuleScriptCaller(const PluginModule& plugin);

  // Create_Script by name; the new script, or null as the module answers.
  void* Create(const char* name) const;
  // What the host does to put a script on an object: create it by name, hand
  // it its parameters, attach it and deliver the creation event. Null when
  // the module has no such script.
  void* Attach_New(const char* name, void* object, const char* parameters = "") const;

  // The slots, by position.
  void Destroy(void* script) const;  // slot 0 with the delete flag
  std::string Script_Name(void* script) const;
  void Attach_To(void* script, void* object) const;
  void Detach_From(void* script, void* object) const;
  void On_Created(void* script, void* object) const;
  void Custom_Event(void* script, void* object, int32_t code, int32_t parameter,
                    void* sender) const;
  void Timer_Expired(void* script, void* object, int32_t number) const;
  void* Owner_Object(void* script) const;
  void** Owner_Field(void* script) const;
  void Parse_Parameters(void* script, const char* text) const;
  void Format_Parameters(void* script, char* buffer, int32_t size) const;
  // The parameters as the script formats them into a buffer of that size.
  std::string Parameters_Text(void* script, int32_t size = 256) const;
  void Save_State(void* script, SaveFile& file) const;
  void Load_State(void* script, SaveFile& file) const;

 private:
  using Create_Script_Fn = void*(HOST_CDECL*)(const char* name);
  Create_Script_Fn create_script_;
};

}  // namespace simhost
