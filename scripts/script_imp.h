// The script classes as the host holds them. Each class has one base at the
// start of the object; none has C++ virtual functions, because the first word
// is the explicit slot table the host calls through (scripts/script_slots.h).
#pragma once

#include "scripts/script_slots.h"

struct ScriptFactory;

// The root: an object whose first word is its slot table. Abstract; its own
// destructor would have nothing to release.
struct GameObjObserverClass {
  const ScriptSlotTable* slots;
};

// Adds nothing to the observer; the module has no code of its own for it.
struct ScriptClass : GameObjObserverClass {};

// One variable a script carries through a save: a micro-chunk of `size` bytes
// at `data`, saved under `id`. The record is the script's (released with
// Host_Free); the bytes are not.
struct SavedVariable {
  void* data;
  uint32_t size;
  uint32_t id;
  SavedVariable* next;
};
static_assert(sizeof(SavedVariable) == 16);
static_assert(offsetof(SavedVariable, data) == 0);
static_assert(offsetof(SavedVariable, size) == 4);
static_assert(offsetof(SavedVariable, id) == 8);
static_assert(offsetof(SavedVariable, next) == 12);

// The chunk a script saves its variables under: "csav", most significant byte first.
constexpr uint32_t SAVE_CHUNK_ID = 0x63736176;

// The parameter a text ending in a comma gives its last, missing piece.
extern const char default_parameter[];

struct ScriptImpClass : ScriptClass {
  uint32_t reserved;               // 4: zero, otherwise untouched
  HostObject owner;                // 8: the object the script is attached to
  int32_t param_count;             // 12: entries in params
  char** params;                   // 16: host texts owned by the script, or null
  ScriptFactory* factory;          // 20: set by the factory after construction
  SavedVariable* saved_variables;  // 24: carried by Save_State and Load_State

  // Every field zero or null; the table is the concrete type's.
  explicit ScriptImpClass(const ScriptSlotTable* table);

  // The 26 slots, in slot order. The module calls only After_Create and
  // Get_Script_Name itself.
  static void* HOST_THISCALL Deleting_Destructor(ScriptImpClass* self, uint32_t flags);
  static const char* HOST_THISCALL Get_Script_Name(ScriptImpClass* self);
  static void HOST_THISCALL Attach_To(ScriptImpClass* self, HostObject object);
  static void HOST_THISCALL Detach_From(ScriptImpClass* self, HostObject object);
  static void HOST_THISCALL On_Created(ScriptImpClass* self, HostObject object);
  static void HOST_THISCALL Event_5(ScriptImpClass* self, uint32_t first);
  static void HOST_THISCALL Event_6(ScriptImpClass* self, uint32_t first, uint32_t second);
  static void HOST_THISCALL Event_7(ScriptImpClass* self, uint32_t first, uint32_t second,
                                    uint32_t third);
  static void HOST_THISCALL On_Custom_Event(ScriptImpClass* self, HostObject object, int32_t code,
                                            int32_t parameter, HostObject sender);
  static void HOST_THISCALL Event_9(ScriptImpClass* self, uint32_t first, uint32_t second);
  static void HOST_THISCALL Event_10(ScriptImpClass* self, uint32_t first, uint32_t second);
  static void HOST_THISCALL Event_11(ScriptImpClass* self, uint32_t first, uint32_t second,
                                     uint32_t third);
  static void HOST_THISCALL On_Timer_Expired(ScriptImpClass* self, HostObject object,
                                             int32_t number);
  static void HOST_THISCALL Event_13(ScriptImpClass* self, uint32_t first, uint32_t second);
  static void HOST_THISCALL Event_14(ScriptImpClass* self, uint32_t first, uint32_t second);
  static void HOST_THISCALL Event_15(ScriptImpClass* self, uint32_t first, uint32_t second);
  static void HOST_THISCALL Event_16(ScriptImpClass* self, uint32_t first, uint32_t second);
  static HostObject HOST_THISCALL Owner_Object(ScriptImpClass* self);
  static HostObject* HOST_THISCALL Owner_Field(ScriptImpClass* self);
  static void HOST_THISCALL Parse_Parameters(ScriptImpClass* self, const char* text);
  static void HOST_THISCALL Format_Parameters(ScriptImpClass* self, char* buffer, int32_t size);
  static void HOST_THISCALL Save_State(ScriptImpClass* self, ScriptSaver* saver);
  static void HOST_THISCALL Load_State(ScriptImpClass* self, ScriptLoader* loader);
  static void HOST_THISCALL Operation_23(ScriptImpClass* self, uint32_t first);
  static void HOST_THISCALL Operation_24(ScriptImpClass* self, uint32_t first);
  static void HOST_THISCALL After_Create(ScriptImpClass* self);

  // Releases every parameter, last to first, then the array; no parameters remain.
  void Clear_Parameters();
  // Replaces parameter `index` (0 to param_count - 1) with a copy of `text`.
  void Store_Parameter(int32_t index, const char* text);

 private:
  // What the destructor releases: the saved-variable records, then the parameters.
  void Release_Owned_Memory();
};

// The script types derive without virtual functions or virtual bases, so every
// field sits at a fixed offset that offsetof gives exactly; the compiler's
// warning about types that are not standard-layout does not apply to them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ScriptImpClass, slots) == 0);
static_assert(offsetof(ScriptImpClass, reserved) == 4);
static_assert(offsetof(ScriptImpClass, owner) == 8);
static_assert(offsetof(ScriptImpClass, param_count) == 12);
static_assert(offsetof(ScriptImpClass, params) == 16);
static_assert(offsetof(ScriptImpClass, factory) == 20);
static_assert(offsetof(ScriptImpClass, saved_variables) == 24);
static_assert(sizeof(ScriptImpClass) == 28);
#pragma GCC diagnostic pop
