/*
 * Loads the settings again once the session's map differs from the one they were loaded for.
 */
#include "plugin/settings_reload.h"

#include "host/host_handovers.h"
#include "plugin/module_state.h"
#include "plugin/status_line.h"
#include "settings/idle_settings.h"

void Copy_Detector_Settings() {
  detector_wait_time = settings->wait_time;
  detector_score_threshold = settings->score_threshold;
}

void Reload_Settings_On_Map_Change() {
  if (settings == nullptr || !settings->reload_on_map_change) return;
  if (host_session == nullptr || settings->Loaded_For_Map(host_session->map_name)) return;
  settings->Load();
  // The copies do not follow the settings object, so each load must refresh them.
  Copy_Detector_Settings();
  Write_Status_Line();
}
