#include <new>

#include "host/host_memory.h"
#include "scripts/script_registrants.h"
#include "tests/probe/internals.h"

namespace {

void Finalise_Factory(ScriptFactory* factory) { factory->~ScriptFactory(); }

void Restore_Factories() {
  if (veld_afk_vehicle_check_registrant.name == nullptr) {
    new (&veld_afk_vehicle_check_registrant)
        ScriptRegistrant<Veld_AFK_Vehicle_Check>("Veld_AFK_Vehicle_Check", "");
  }
  if (veld_stillmark_registrant.name == nullptr) {
    new (&veld_stillmark_registrant) ScriptRegistrant<Veld_Stillmark>("Veld_Stillmark", "");
  }
}

bool Add_Saved_Variable(void* script, void* data, uint32_t size, uint32_t id) {
  void* block = Host_Alloc(sizeof(SavedVariable));
  if (block == nullptr) return false;
  auto* variable = new (block) SavedVariable{data, size, id, nullptr};
  SavedVariable** end = &static_cast<ScriptImpClass*>(script)->saved_variables;
  while (*end != nullptr) end = &(*end)->next;
  *end = variable;
  return true;
}

}  // namespace

STILLMARK_EXPORT const StillmarkInternals* HOST_CDECL Stillmark_Internals() {
  static const StillmarkInternals internals{
      &HostBuild,
      &host_bindings,
      &Bind_Host_Build,
      &Host_Alloc,
      &Host_Alloc_Array,
      &Host_Free,
      &Host_Free_Array,
      &Duplicate_Host_Text,
      &Narrow_Host_Text,
      &Assign_Host_String,
      &factory_list,
      &veld_stillmark_registrant,
      &veld_afk_vehicle_check_registrant,
      default_parameter,
      &Finalise_Factory,
      &Restore_Factories,
      &Add_Saved_Variable,
  };
  return &internals;
}
