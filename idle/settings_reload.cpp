#include "idle/settings_reload.h"

#include "idle/detector_settings.h"
#include "settings/idle_settings.h"

void (*after_settings_reload)() = nullptr;

void Reload_Settings_On_Map_Change() {
  if (settings == nullptr || !settings->reload_on_map_change) return;
  if (!settings->Map_Changed()) return;
  settings->Load();
  Copy_Detector_Settings();
  if (after_settings_reload != nullptr) after_settings_reload();
}
