// The idle detector's settings, read from stillmark.ini.
#pragma once

#include "settings/settings_file.h"

struct IdleSettings : virtual SettingsFile {
  int32_t wait_time;              // seconds; 99999 until loaded
  int32_t score_threshold;        // score points; 99999 until loaded
  bool no_pointscheck_dead_pp;    // skip the score check without a power plant
  bool no_pointscheck_dead_ref;   // skip the score check without a refinery
  bool pm_afk_marked_player;      // page a player reported idle
  char* pm_marked_player_string;  // the page text; a host text, null when none could be had

  // The keys read after those six. Each text is a host text, null until the
  // first load and when none could be had; a refused value holds the key's
  // default.
  char* report_when;          // "any" or "all" (settings/setting_rules.h)
  bool report_all;            // report_when is "all"
  int32_t min_players;        // fewer players in the game: nobody is examined
  int32_t page_after;         // page from this report in a row on
  int32_t action_after;       // run the action at this report in a row; 0: never
  char* action_command;       // a console command with one %d, or "" (no action)
  char* exempt_players;       // player names separated by commas
  bool reload_on_map_change;  // read the settings again when the map changes

  IdleSettings();
  // Releases the texts, then the settings file part.
  ~IdleSettings();

  // Loads the file and reads the keys in their fixed order, writing at most
  // one change notice; a wait_time below 1 is taken as 1, and a bad value of
  // a newer key as its default, each with a line saying so. Without names
  // (no host block for them) the values keep what they hold.
  void Load();
};

// A new IdleSettings in a block from Host_Alloc; null, with nothing
// constructed, when the host gives no block.
IdleSettings* Create_Idle_Settings();

// Destroys the object and returns its block to the host. Null does nothing.
void Destroy_Idle_Settings(IdleSettings* settings);
