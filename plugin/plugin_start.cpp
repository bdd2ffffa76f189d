#include "plugin/plugin_start.h"

#include "host/extension_entry_points.h"
#include "host/host_memory.h"
#include "idle/activity_hooks.h"
#include "plugin/module_state.h"
#include "plugin/settings_startup.h"

namespace {

// A missing entry point has already cost its warning box; the registration it
// stands for is skipped, never called through an empty pointer.
void Register_Object_Create_Hook() {
  // A second accepted table registers again with the same record: the first
  // registration still points at it, so it may not be released or replaced.
  if (object_create_hook == nullptr) {
    auto* record = static_cast<HookRecord*>(Host_Alloc(sizeof(HookRecord)));
    // Without a record there is nothing the host could safely keep.
    if (record == nullptr) return;
    record->handler = &Handle_Object_Created;
    record->data = nullptr;
    object_create_hook = record;
  }
  auto add =
      Entry_Point_As<NewAddObjectCreateHook_Fn>(extension_entry_points.NewAddObjectCreateHook);
  if (add != nullptr) add(object_create_hook);
}

void Register_Purchase_Monitor(HostEntryPoint entry_point, const char* data) {
  auto add = Entry_Point_As<AddPurchaseMonHook_Fn>(entry_point);
  if (add != nullptr) add(&Handle_Purchase, data);
}

}  // namespace

void Plugin_Start() {
  if (!Start_Settings()) return;
  Register_Object_Create_Hook();
  Copy_Detector_Settings();
  Register_Purchase_Monitor(extension_entry_points.AddVehiclePurchaseMonHook, "0");
  Register_Purchase_Monitor(extension_entry_points.AddCharacterPurchaseMonHook, "1");
  Register_Purchase_Monitor(extension_entry_points.AddPowerupPurchaseMonHook, "2");
}

void Release_Object_Create_Hook() {
  Host_Free(object_create_hook);
  object_create_hook = nullptr;
}
