#include "plugin/startup.h"

#include "host/extension_entry_points.h"
#include "host/host_memory.h"
#include "idle/activity_hooks.h"
#include "plugin/module_state.h"
#include "plugin/status_line.h"
#include "settings/idle_settings.h"

namespace {

// Destroys the settings, if there are any, and returns their block to the host.
void Destroy_Settings() {
  Destroy_Idle_Settings(settings);
  settings = nullptr;
}

// Creates the module's IdleSettings in a host block and loads it from the
// settings file. False when the host gave no block. A second accepted table
// loads anew; the object of the first goes first.
bool Create_And_Load_Settings() {
  Destroy_Settings();
  settings = Create_Idle_Settings();
  if (settings == nullptr) return false;
  settings->Load();
  return true;
}

// The detector keeps its own copies of two settings, taken once, right after the load.
void Copy_Detector_Settings() {
  detector_wait_time = settings->wait_time;
  detector_score_threshold = settings->score_threshold;
}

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

// The data text, one per kind of purchase, comes back to the handler as its
// last argument and is not read.
void Register_Purchase_Monitor(HostEntryPoint entry_point, const char* data) {
  auto add = Entry_Point_As<AddPurchaseMonHook_Fn>(entry_point);
  if (add != nullptr) add(&Handle_Purchase, data);
}

// Returns the object-create hook record to the host.
void Release_Object_Create_Hook() {
  Host_Free(object_create_hook);
  object_create_hook = nullptr;
}

}  // namespace

void Start_Up_Plugin() {
  Bind_Extension_Entry_Points();
  // Without settings no detector could run, so nothing is registered.
  const bool have_settings = Create_And_Load_Settings();
  Write_Status_Line();
  if (!have_settings) return;
  Copy_Detector_Settings();
  Register_Object_Create_Hook();
  Register_Purchase_Monitor(extension_entry_points.AddVehiclePurchaseMonHook, "0");
  Register_Purchase_Monitor(extension_entry_points.AddCharacterPurchaseMonHook, "1");
  Register_Purchase_Monitor(extension_entry_points.AddPowerupPurchaseMonHook, "2");
}

// The registrations are left standing. The removal entry points are bound, but
// what they take is not part of the host's contract, so calling them could do
// harm; and the host calls no hook of a module after Orvex_Plugin_Unload, so
// the released record is never reached through the standing registration.
void Shut_Down_Plugin() {
  Destroy_Settings();
  Release_Object_Create_Hook();
}
