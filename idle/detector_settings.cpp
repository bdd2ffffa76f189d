#include "idle/detector_settings.h"

#include "idle/page_placeholders.h"
#include "settings/idle_settings.h"

int32_t detector_wait_time = 0;
int32_t detector_score_threshold = 0;

namespace {

// The wait of a detector that runs without settings: the least wait the
// settings allow. A load never leaves wait_time below it.
constexpr int32_t WAIT_WITHOUT_SETTINGS = 1;
float detector_wait_seconds = static_cast<float>(WAIT_WITHOUT_SETTINGS);

// The rules without a settings object, as each field's comment gives them.
constexpr DetectorRules BUILT_IN_RULES{
    -1,              // min_players: the built-in rule
    1,               // page_after
    0,               // action_after: never
    ALL_IDLE_SIGNS,  // idle_signs
    nullptr,         // page_text: none
    nullptr,         // action_command: none
    nullptr,         // exempt_players: nobody
    nullptr,         // exempt_names: nobody
    false,           // no_pointscheck_dead_pp
    false,           // no_pointscheck_dead_ref
    false,           // pm_afk_marked_player
    false,           // report_all: "any"
    true,            // exempt_list_held: no list to hold
};

DetectorRules detector_rules = BUILT_IN_RULES;

}  // namespace

void Copy_Detector_Settings() {
  detector_wait_time = settings->wait_time;
  detector_score_threshold = settings->score_threshold;
  detector_wait_seconds = static_cast<float>(
      detector_wait_time < WAIT_WITHOUT_SETTINGS ? WAIT_WITHOUT_SETTINGS : detector_wait_time);
  // A page text no section set (or one the rule refused) is no page of the operator's.
  detector_rules = {
      settings->min_players,
      settings->page_after,
      settings->action_after,
      settings->idle_sign_set,
      settings->page_text_set ? settings->pm_marked_player_string : nullptr,
      settings->action_command,
      settings->exempt_players,
      &settings->exempt_names,
      settings->no_pointscheck_dead_pp,
      settings->no_pointscheck_dead_ref,
      settings->pm_afk_marked_player,
      settings->report_all,
      settings->exempt_players != nullptr,
  };
  // The page text stays where the settings hold it until the next load.
  Prepare_Page(detector_rules.page_text);
}

// The copies stay the last load's while the settings object is there; where
// it is gone (the shut-down, or a start-up that got no block for it), the
// built-in rules are put back, until the next load copies its own. So the
// rules are always in the same place, and a check reads each with one load.
const DetectorRules& Detector_Rules() {
  if (settings == nullptr) detector_rules = BUILT_IN_RULES;
  return detector_rules;
}

int32_t Detector_Wait_Time() { return detector_wait_time; }
float Detector_Wait_Seconds() { return detector_wait_seconds; }
int32_t Detector_Score_Threshold() { return detector_score_threshold; }
