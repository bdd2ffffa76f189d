#include "plugin/startup.h"

#include "host/extension_entry_points.h"
#include "plugin/hook_registrations.h"
#include "plugin/module_state.h"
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

}  // namespace

void Start_Up_Plugin() {
  Bind_Extension_Entry_Points();
  // Without settings no detector could run, so nothing is registered.
  if (!Create_And_Load_Settings()) {
    Withdraw_Hooks();
    return;
  }
  Copy_Detector_Settings();
  Register_Hooks();
}

// The registrations go back before the hook record is released: the host
// reads the record for every object it creates while its registration stands.
void Shut_Down_Plugin() {
  Withdraw_Hooks();
  Destroy_Settings();
}
