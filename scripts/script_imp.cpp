// ScriptImpClass: construction, destruction, owner and name, and the slots
// that do nothing at this level.
#include "scripts/script_imp.h"

#include "host/host_handovers.h"
#include "host/host_memory.h"
#include "scripts/script_factory.h"

namespace {
constexpr uint32_t DELETE_MEMORY_FLAG = 1;
}  // namespace

ScriptImpClass::ScriptImpClass(const ScriptSlotTable* table)
    : ScriptClass{{table}},
      reserved(0),
      owner(nullptr),
      param_count(0),
      params(nullptr),
      factory(nullptr),
      saved_variables(nullptr) {}

void ScriptImpClass::Release_Owned_Memory() {
  while (saved_variables != nullptr) {
    SavedVariable* variable = saved_variables;
    saved_variables = variable->next;
    Host_Free(variable);
  }
  if (params != nullptr) {
    for (int32_t index = 0; index < param_count; ++index) Host_Free_Array(params[index]);
    Host_Free_Array(params);
  }
  // Nothing remains at the ScriptClass and GameObjObserverClass levels.
}

void* HOST_THISCALL ScriptImpClass::Deleting_Destructor(ScriptImpClass* self, uint32_t flags) {
  self->Release_Owned_Memory();
  if ((flags & DELETE_MEMORY_FLAG) != 0) Host_Free(self);
  return self;
}

const char* HOST_THISCALL ScriptImpClass::Get_Script_Name(ScriptImpClass* self) {
  return self->factory->name;
}

void HOST_THISCALL ScriptImpClass::Attach_To(ScriptImpClass* self, HostObject object) {
  self->owner = object;
}

void HOST_THISCALL ScriptImpClass::Detach_From(ScriptImpClass* self, HostObject /*unread*/) {
  self->owner = nullptr;
  // The host may destroy the script inside the callback: nothing touches it afterwards.
  if (request_destroy_func != nullptr) request_destroy_func(self);
}

HostObject HOST_THISCALL ScriptImpClass::Owner_Object(ScriptImpClass* self) { return self->owner; }

HostObject* HOST_THISCALL ScriptImpClass::Owner_Field(ScriptImpClass* self) { return &self->owner; }

// The events and operations below have no behaviour in the base; they exist so
// that every later slot stays at its position and pops its own arguments.
void HOST_THISCALL ScriptImpClass::On_Created(ScriptImpClass*, HostObject) {}
void HOST_THISCALL ScriptImpClass::Event_5(ScriptImpClass*, uint32_t) {}
void HOST_THISCALL ScriptImpClass::Event_6(ScriptImpClass*, uint32_t, uint32_t) {}
void HOST_THISCALL ScriptImpClass::Event_7(ScriptImpClass*, uint32_t, uint32_t, uint32_t) {}
void HOST_THISCALL ScriptImpClass::On_Custom_Event(ScriptImpClass*, HostObject, int32_t, int32_t,
                                                   HostObject) {}
void HOST_THISCALL ScriptImpClass::Event_9(ScriptImpClass*, uint32_t, uint32_t) {}
void HOST_THISCALL ScriptImpClass::Event_10(ScriptImpClass*, uint32_t, uint32_t) {}
void HOST_THISCALL ScriptImpClass::Event_11(ScriptImpClass*, uint32_t, uint32_t, uint32_t) {}
void HOST_THISCALL ScriptImpClass::On_Timer_Expired(ScriptImpClass*, HostObject, int32_t) {}
void HOST_THISCALL ScriptImpClass::Event_13(ScriptImpClass*, uint32_t, uint32_t) {}
void HOST_THISCALL ScriptImpClass::Event_14(ScriptImpClass*, uint32_t, uint32_t) {}
void HOST_THISCALL ScriptImpClass::Event_15(ScriptImpClass*, uint32_t, uint32_t) {}
void HOST_THISCALL ScriptImpClass::Event_16(ScriptImpClass*, uint32_t, uint32_t) {}
void HOST_THISCALL ScriptImpClass::Operation_23(ScriptImpClass*, uint32_t) {}
void HOST_THISCALL ScriptImpClass::Operation_24(ScriptImpClass*, uint32_t) {}
void HOST_THISCALL ScriptImpClass::After_Create(ScriptImpClass*) {}
