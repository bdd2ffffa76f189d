// The idle detector's six settings, read from stillmark.ini.
#pragma once

#include "settings/settings_file.h"

struct IdleSettings : virtual SettingsFile {
  int32_t wait_time;              // seconds; 99999 until loaded
  int32_t score_threshold;        // score points; 99999 until loaded
  bool no_pointscheck_dead_pp;    // skip the score check without a power plant
  bool no_pointscheck_dead_ref;   // skip the score check without a refinery
  bool pm_afk_marked_player;      // page a player reported idle
  char* pm_marked_player_string;  // the page text; a host text, null when none could be had

  IdleSettings();
  // Releases the page text, then the settings file part.
  ~IdleSettings();

  // Loads the file and reads the six keys in their fixed order, writing at
  // most one change notice; a wait_time below 1 is taken as 1, with a line
  // saying so. Without names (no host block for them) the values keep what
  // they hold.
  void Load();
};

// A new IdleSettings in a block from Host_Alloc; null, with nothing
// constructed, when the host gives no block.
IdleSettings* Create_Idle_Settings();

// Destroys the object and returns its block to the host. Null does nothing.
void Destroy_Idle_Settings(IdleSettings* settings);
