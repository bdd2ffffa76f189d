// Reading the settings again for a new map. With reload_on_map_change set, a
// soldier created on a map other than the one the settings were read for has
// them read again first, so that the map's own section applies on every map
// of a rotation.
#pragma once

// What the module does after such a reload besides refreshing the detector's
// copies: it writes its status line again. The start-up sets it; null does
// nothing more.
extern void (*after_settings_reload)();

// Called at each human player's soldier's creation: when the settings ask
// for it and the session record names another map than the last load's, the
// settings are loaded again, the detector's copies refreshed and
// after_settings_reload run. Otherwise nothing is read, not even the map's name.
void Reload_Settings_On_Map_Change();
