/*
 * Calls a module script's functions by slot number through the table its memory points to. The
 * named methods turn their arguments into 32-bit words for Call_Script_Slot, which checks slot and
 * word count before Call_Script_Slot_Words makes the call and checks the stack. A mismatch goes to
 * the shared call log and is not thrown, so the log tells a refused call from a real zero. Create
 * differs: it calls the module's export directly.
 */
#include "simhost/scripts/module_script_caller.h"

#include <cstring>
#include <vector>

#include "host/abi.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"

namespace simhost {

namespace {
uint32_t Pointer_Word(const void* pointer) { return Word(pointer); }
void* Word_Pointer(uint32_t word) { return reinterpret_cast<void*>(static_cast<uintptr_t>(word)); }
}  // namespace

// Argument words by slot, without the object itself, which travels in ECX. The position is the
// slot number, so an entry added or dropped shifts all later ones. Slot 8 takes 4 words, so its
// function must pop 16 bytes.
const uint8_t SCRIPT_SLOT_WORDS[SCRIPT_SLOTS] = {
    1,           // 0 deleting destructor: flags
    0, 1, 1, 1,  // 1 name, 2 attach, 3 detach, 4 created
    1, 2, 3,     // 5 to 7
    4,           // 8 custom event: object, code, parameter, sender
    2, 2, 3,     // 9 to 11
    2,           // 12 timer: object, number
    2, 2, 2, 2,  // 13 to 16
    0, 0,        // 17 owner object, 18 owner field
    1, 2,        // 19 parse: text, 20 format: buffer, size
    1, 1,        // 21 save: saver, 22 load: loader
    1, 1,        // 23, 24
    0,           // 25 after create
};

// Reads the table's address from the script, then the entry. Copying 4 bytes into a pointer relies
// on a 32-bit build. The slot is not checked here; the caller keeps it in range.
const void* Script_Slot_Address(const void* script, uint32_t slot) {
  const void* const* table = nullptr;
  std::memcpy(&table, static_cast<const uint8_t*>(script) + script_offsets::SLOT_TABLE, 4);
  return table[slot];
}

uint32_t Script_Word(const void* script, size_t offset) {
  uint32_t word = 0;
  // The offset is in bytes, and copying works at any alignment.
  std::memcpy(&word, static_cast<const uint8_t*>(script) + offset, 4);
  return word;
}

// Takes any word count without consulting SCRIPT_SLOT_WORDS, so the caller answers for it.
ThiscallResult Call_Script_Slot_Words(void* script, uint32_t slot, const uint32_t* words,
                                      uint32_t count) {
  ThiscallResult result = Call_Thiscall(Script_Slot_Address(script, slot), script, words, count);
  // Zero means the callee popped exactly its words. Given 4 words, one that pops 12 bytes instead
  // of 16 leaves a shift of -4.
  if (result.stack_shift != 0) {
    StandIn().call_log.Unexpected("script slot " + std::to_string(slot) + " given " +
                                  std::to_string(count) + " words left the stack shifted by " +
                                  std::to_string(result.stack_shift) + " bytes");
  }
  return result;
}

uint32_t Call_Script_Slot(void* script, uint32_t slot, std::initializer_list<uint32_t> words) {
  // The slot is tested first, so the word table is not read past its end. A refused call never
  // reaches the script.
  if (slot >= SCRIPT_SLOTS || words.size() != SCRIPT_SLOT_WORDS[slot]) {
    StandIn().call_log.Unexpected("script slot " + std::to_string(slot) + " called with " +
                                  std::to_string(words.size()) + " words");
    return 0;
  }
  return Call_Script_Slot_Words(script, slot, words.begin(), static_cast<uint32_t>(words.size()))
      .value;
}

// The address lies in the loaded module, so this object must not be used to create scripts once
// the module is unloaded.
ModuleScriptCaller::ModuleScriptCaller(const PluginModule& plugin)
    : create_script_(plugin.Export_As<Create_Script_Fn>("Create_Script")) {}

void* ModuleScriptCaller::Create(const char* name) const { return create_script_(name); }

// The same order of calls as AttachedScripts::Attach, but nothing is recorded in the world or in
// AttachedScripts, so the caller has to keep and destroy the script.
void* ModuleScriptCaller::Attach_New(const char* name, void* object, const char* parameters) const {
  void* script = Create(name);
  if (script == nullptr) return nullptr;
  Parse_Parameters(script, parameters);
  Attach_To(script, object);
  On_Created(script, object);
  return script;
}

// The script pointer must not be used after this.
void ModuleScriptCaller::Destroy(void* script) const {
  Call_Script_Slot(script, SLOT_DELETING_DESTRUCTOR, {DELETE_MEMORY});
}

std::string ModuleScriptCaller::Script_Name(void* script) const {
  const auto* name =
      static_cast<const char*>(Word_Pointer(Call_Script_Slot(script, SLOT_GET_SCRIPT_NAME, {})));
  // Null becomes empty, so a script without a name looks like one with an empty name. The text is
  // copied and does not depend on the script's life.
  return name != nullptr ? name : "";
}

void ModuleScriptCaller::Attach_To(void* script, void* object) const {
  Call_Script_Slot(script, SLOT_ATTACH_TO, {Pointer_Word(object)});
}

void ModuleScriptCaller::Detach_From(void* script, void* object) const {
  Call_Script_Slot(script, SLOT_DETACH_FROM, {Pointer_Word(object)});
}

void ModuleScriptCaller::On_Created(void* script, void* object) const {
  Call_Script_Slot(script, SLOT_ON_CREATED, {Pointer_Word(object)});
}

void ModuleScriptCaller::Custom_Event(void* script, void* object, int32_t code, int32_t parameter,
                                      void* sender) const {
  // Listed in the callee's parameter order; the trampoline does the pushing from last to first.
  Call_Script_Slot(script, SLOT_ON_CUSTOM_EVENT,
                   {Pointer_Word(object), Word(code), Word(parameter), Pointer_Word(sender)});
}

void ModuleScriptCaller::Timer_Expired(void* script, void* object, int32_t number) const {
  Call_Script_Slot(script, SLOT_ON_TIMER_EXPIRED, {Pointer_Word(object), Word(number)});
}

void* ModuleScriptCaller::Owner_Object(void* script) const {
  return Word_Pointer(Call_Script_Slot(script, SLOT_OWNER_OBJECT, {}));
}

// Gives the address of a pointer, one level more than Owner_Object.
void** ModuleScriptCaller::Owner_Field(void* script) const {
  return static_cast<void**>(Word_Pointer(Call_Script_Slot(script, SLOT_OWNER_FIELD, {})));
}

void ModuleScriptCaller::Parse_Parameters(void* script, const char* text) const {
  Call_Script_Slot(script, SLOT_PARSE_PARAMETERS, {Pointer_Word(text)});
}

void ModuleScriptCaller::Format_Parameters(void* script, char* buffer, int32_t size) const {
  Call_Script_Slot(script, SLOT_FORMAT_PARAMETERS, {Pointer_Word(buffer), Word(size)});
}

std::string ModuleScriptCaller::Parameters_Text(void* script, int32_t size) const {
  // Filled with a character other than zero, so an end mark can only come from the script. The
  // buffer has one byte more than the script is told of. The size must not be negative.
  std::vector<char> buffer(static_cast<size_t>(size) + 1, '\x7F');
  Format_Parameters(script, buffer.data(), size);
  // Reading stops at size even without an end mark: with a size of 8 and no zero written, the
  // result is all 8 characters.
  return std::string(buffer.data(), strnlen(buffer.data(), static_cast<size_t>(size)));
}

void ModuleScriptCaller::Save_State(void* script, SaveFile& file) const {
  // The script gets the file's saver object, and Load_State passes the loader, so one SaveFile can
  // serve both directions.
  Call_Script_Slot(script, SLOT_SAVE_STATE, {Pointer_Word(file.Saver())});
}

void ModuleScriptCaller::Load_State(void* script, SaveFile& file) const {
  Call_Script_Slot(script, SLOT_LOAD_STATE, {Pointer_Word(file.Loader())});
}

}  // namespace simhost
