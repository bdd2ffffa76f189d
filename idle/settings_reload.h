// A change of map, as the first soldier created on a new map shows it. With
// reload_on_map_change set, a soldier created on a map other than the one the
// settings were read for has them read again first, so that the map's own
// section applies on every map of a rotation; either way the module says
// which map it is and which settings are in force.
#pragma once

// What the module does after such a reload besides refreshing the detector's
// copies: it writes its status line again. The start-up sets it; null does
// nothing more.
extern void (*after_settings_reload)();

// What the module does at each change of map, after any reload: it writes
// the map line. The start-up sets it; null does nothing.
extern void (*after_map_change)();

// Called at each human player's soldier's creation: when the session record
// names another map than the last one seen, that is a change of map. When the
// settings ask for it and the map is another than the last load's, the
// settings are loaded again, the detector's copies refreshed and
// after_settings_reload run; then after_map_change runs, with the key on or
// off. On the same map nothing is read but the map's name.
void Reload_Settings_On_Map_Change();
