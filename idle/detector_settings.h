// The settings as the detector uses them: every value it uses is read here.
// wait_time and score_threshold come from the module's copies
// detector_wait_time and detector_score_threshold, taken from the settings
// object after each load; every other value from the rules copied from the
// settings object (the module-level `settings`) at the same time, while that
// object is there. Without a settings object the built-in rules apply: the
// value after each field.
#pragma once

#include <cstdint>

#include "settings/name_list.h"

extern int32_t detector_wait_time;        // seconds, copied after each settings load
extern int32_t detector_score_threshold;  // copied after each settings load

// The rest of what the detector uses of the settings, in one small struct: a
// check takes it once (Detector_Rules) and reads each value with one load,
// instead of a test of the settings object and a load at every value. The
// texts and the list stay the settings object's, valid until its next load.
struct DetectorRules {
  int32_t min_players;   // -1 (the built-in rule)
  int32_t page_after;    // 1
  int32_t action_after;  // 0 (never)
  uint32_t idle_signs;   // ALL_IDLE_SIGNS
  // pm_marked_player_string, where a section set it (and the rule took it);
  // null (none).
  const char* page_text;
  const char* action_command;    // null (none)
  const char* exempt_players;    // null (nobody)
  const NameList* exempt_names;  // null (nobody): exempt_players parsed
  bool no_pointscheck_dead_pp;   // false
  bool no_pointscheck_dead_ref;  // false
  bool pm_afk_marked_player;     // false
  bool report_all;               // false ("any")
  // Whether the list of exempt players is held: false where the host gave no
  // block for it, and then nobody is known not to be exempt; true (no list
  // to hold).
  bool exempt_list_held;
};

// Takes both copies and the rules from the settings object, and the page text
// for the page command; right after each load.
void Copy_Detector_Settings();

// The rules of the last load while the settings object is there; the built-in
// rules without one. The settings object changes only at a load or at the
// start-up and shut-down, never within a check. Always the same struct.
const DetectorRules& Detector_Rules();

int32_t Detector_Wait_Time();  // detector_wait_time
// The timers' wait: detector_wait_time as a float, converted once at each
// load; 1 second, the least wait the settings allow, where no settings were
// ever loaded (the host gave no block for them, yet attaches the detector).
float Detector_Wait_Seconds();
int32_t Detector_Score_Threshold();  // detector_score_threshold
