#include "plugin/startup.h"

#include "host/extension_entry_points.h"
#include "idle/detector_settings.h"
#include "idle/player_gate.h"
#include "idle/settings_reload.h"
#include "plugin/address_file_load.h"
#include "plugin/address_file_status.h"
#include "plugin/hook_registrations.h"
#include "plugin/status_line.h"
#include "settings/idle_settings.h"

namespace {

// Destroys the settings, if there are any, and returns their block to the host.
void Destroy_Settings() {
  Destroy_Idle_Settings(settings);
  settings = nullptr;
}

// Creates the module's IdleSettings in a host block and loads it from the
// settings file. A second accepted table loads anew; the object of the first
// goes first. Null, or what the host had no block for: then no settings stay.
const char* Create_And_Load_Settings() {
  Destroy_Settings();
  settings = Create_Idle_Settings();
  if (settings == nullptr) return "the settings";
  if (!settings->Has_Names()) {
    Destroy_Settings();
    return "the settings file's name";
  }
  settings->Load();
  return nullptr;
}

}  // namespace

void Start_Up_Plugin() {
  // The address file first, so that the settings load can use what it gives.
  Bind_From_Address_File();
  Bind_Extension_Entry_Points();
  Reset_Player_Gate();
  // A reload at a change of map says what it read, as the start-up does.
  after_settings_reload = &Write_Status_Line;
  after_map_change = &Write_Map_Line;
  const char* missing = Create_And_Load_Settings();
  if (missing == nullptr) {
    // The detector keeps its own copies of two settings, taken right after the load.
    Copy_Detector_Settings();
    if (!Register_Hooks()) missing = "the hook record";
  }
  // Without settings no detector could run, and without the record none would
  // be attached: nothing stays registered.
  if (missing != nullptr) Withdraw_Hooks();
  // The status line comes once the registrations are made, so that it can say
  // what they lack. Missing settings are what it says itself; a start-up that
  // stops short after them says so in a line of its own.
  Write_Status_Line();
  Write_Left_Out_Feature_Lines();
  if (missing != nullptr && settings != nullptr) Write_Incomplete_Start_Up_Line(missing);
}

// The registrations go back before the hook record is released: the host
// reads the record for every object it creates while its registration stands.
void Shut_Down_Plugin() {
  Withdraw_Hooks();
  Destroy_Settings();
  Reset_Player_Gate();
}
