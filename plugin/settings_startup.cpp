#include "plugin/settings_startup.h"

#include "plugin/module_state.h"
#include "settings/idle_settings.h"

bool Start_Settings() {
  // A second accepted table loads anew; the object of the first goes first.
  Stop_Settings();
  settings = Create_Idle_Settings();
  if (settings == nullptr) return false;
  settings->Load();
  return true;
}

void Copy_Detector_Settings() {
  if (settings == nullptr) return;
  detector_wait_time = settings->wait_time;
  detector_score_threshold = settings->score_threshold;
}

void Stop_Settings() {
  Destroy_Idle_Settings(settings);
  settings = nullptr;
}
