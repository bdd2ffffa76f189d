/*
 * Notices a new map, reloads the settings if they ask for it, and runs the hooks that are set.
 */
#include "idle/settings_reload.h"

#include "idle/detector_settings.h"
#include "settings/idle_settings.h"

void (*after_settings_reload)() = nullptr;

void (*after_map_change)() = nullptr;

void Reload_Settings_On_Map_Change() {
  if (settings == nullptr || !settings->See_Map_Change()) return;
  // The load sees the new map too.
  if (settings->reload_on_map_change && settings->Map_Changed()) {
    settings->Load();
    // Copied before the hook runs, so that it finds the detector's values already refreshed.
    Copy_Detector_Settings();
    if (after_settings_reload != nullptr) after_settings_reload();
  }
  if (after_map_change != nullptr) after_map_change();
}
