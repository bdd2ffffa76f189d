// The settings as the detectors use them, and reading them again for a new
// map. With reload_on_map_change set, a soldier created on a map other than
// the one the settings were read for has them read again first, so that the
// map's own section applies on every map of a rotation.
#pragma once

// The detector's own copies of wait_time and score_threshold, taken from the
// module's settings after each load.
void Copy_Detector_Settings();

// Called at each human player's soldier's creation: when the settings ask
// for it and the session record names another map than the last load's, the
// settings are loaded again, the detector's copies refreshed and the status
// line written again. Otherwise nothing is read, not even the map's name.
void Reload_Settings_On_Map_Change();
