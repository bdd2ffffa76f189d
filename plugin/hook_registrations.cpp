#include "plugin/hook_registrations.h"

#include "host/extension_entry_points.h"
#include "host/host_memory.h"
#include "idle/activity_hooks.h"
#include "idle/bounded_text.h"
#include "plugin/module_state.h"

namespace {

// One registration with the extension library: standing from its Add...Hook
// until its id went back through the removal entry point of its kind.
struct Registration {
  bool standing;
  uint32_t id;
};

// The three kinds of purchase monitor, in the order they are registered.
struct PurchaseMonitor {
  const char* add_name;
  HostEntryPoint ExtensionEntryPoints::*add;
  HostEntryPoint ExtensionEntryPoints::*remove;
  const char* data;  // comes back to the handler as its last argument; not read
};
constexpr PurchaseMonitor PURCHASE_MONITORS[] = {
    {"AddVehiclePurchaseMonHook", &ExtensionEntryPoints::AddVehiclePurchaseMonHook,
     &ExtensionEntryPoints::RemoveVehiclePurchaseMonHook, "0"},
    {"AddCharacterPurchaseMonHook", &ExtensionEntryPoints::AddCharacterPurchaseMonHook,
     &ExtensionEntryPoints::RemoveCharacterPurchaseMonHook, "1"},
    {"AddPowerupPurchaseMonHook", &ExtensionEntryPoints::AddPowerupPurchaseMonHook,
     &ExtensionEntryPoints::RemovePowerupPurchaseMonHook, "2"},
};
constexpr int PURCHASE_MONITOR_COUNT = sizeof(PURCHASE_MONITORS) / sizeof(PURCHASE_MONITORS[0]);

// What stands now; all clear before the first start-up.
Registration object_create_registration = {};
Registration purchase_registrations[PURCHASE_MONITOR_COUNT] = {};

void Withdraw(Registration& registration, HostEntryPoint remove) {
  if (!registration.standing) return;
  auto removal = Entry_Point_As<RemoveHook_Fn>(remove);
  if (removal == nullptr) return;
  registration.standing = false;
  removal(registration.id);
}

// The handler of a record whose registration outlived the shut-down (the
// library has no removal for it): the record stays valid and does nothing.
void HOST_CDECL Ignore_Object_Created(void* /*data*/, HostObject /*object*/) {}

// A record kept that way goes when the module is unloaded: from then on the
// handler it names is gone as well, whatever the record holds.
struct KeptRecordRelease {
  ~KeptRecordRelease() {
    Host_Free(object_create_hook);
    object_create_hook = nullptr;
  }
} kept_record_release;

void Withdraw_Registrations() {
  Withdraw(object_create_registration, extension_entry_points.NewRemoveObjectCreateHook);
  for (int i = 0; i < PURCHASE_MONITOR_COUNT; ++i) {
    Withdraw(purchase_registrations[i], extension_entry_points.*PURCHASE_MONITORS[i].remove);
  }
}

}  // namespace

bool Register_Hooks() {
  // A second accepted table registers anew, with the same record: what the
  // first one registered goes back first, where it can.
  Withdraw_Registrations();
  if (object_create_hook == nullptr) {
    object_create_hook = static_cast<HookRecord*>(Host_Alloc(sizeof(HookRecord)));
  }
  // Without a record there is nothing the host could safely keep, and the
  // monitors would serve no detector.
  if (object_create_hook == nullptr) return false;
  object_create_hook->handler = &Handle_Object_Created;
  object_create_hook->data = nullptr;
  // A missing entry point has already cost its warning box; the registration
  // it stands for is skipped, never called through an empty pointer. One that
  // still stands (its removal is missing) is kept, never made a second time:
  // the host would call the handler twice for each object or purchase, and
  // the first id would be lost.
  auto add =
      Entry_Point_As<NewAddObjectCreateHook_Fn>(extension_entry_points.NewAddObjectCreateHook);
  if (add != nullptr && !object_create_registration.standing) {
    object_create_registration = {true, add(object_create_hook)};
  }
  for (int i = 0; i < PURCHASE_MONITOR_COUNT; ++i) {
    const PurchaseMonitor& monitor = PURCHASE_MONITORS[i];
    auto add_monitor = Entry_Point_As<AddPurchaseMonHook_Fn>(extension_entry_points.*monitor.add);
    if (add_monitor != nullptr && !purchase_registrations[i].standing) {
      purchase_registrations[i] = {true, add_monitor(&Handle_Purchase, monitor.data)};
    }
  }
  return true;
}

void Withdraw_Hooks() {
  Withdraw_Registrations();
  if (object_create_registration.standing) {
    object_create_hook->handler = &Ignore_Object_Created;
    return;
  }
  Host_Free(object_create_hook);
  object_create_hook = nullptr;
}

FormattedText Missing_Registrations_Piece() {
  FormattedText piece;
  BoundedText text(piece.text);
  bool any = false;
  const auto Name = [&](const char* name) {
    text.Append_Text(any ? ", " : "not registered (no entry point): ");
    text.Append_Text(name);
    any = true;
  };
  const bool no_detector = extension_entry_points.NewAddObjectCreateHook == nullptr;
  if (no_detector) Name("NewAddObjectCreateHook");
  for (const PurchaseMonitor& monitor : PURCHASE_MONITORS) {
    if (extension_entry_points.*monitor.add == nullptr) Name(monitor.add_name);
  }
  if (any) {
    text.Append_Text(no_detector ? ", so no player is watched; "
                                 : ", so those purchases are not seen as activity; ");
  }
  return piece;
}
