/*
 * Hands the detector its settings from two sources: the two copied numbers, which change only when
 * Copy_Detector_Settings runs, and the settings object, read afresh at each call. Most readers
 * test that object for null and fall back to a built-in value, so they can be called before it
 * exists.
 */
#include "idle/detector_settings.h"

#include "idle/page_placeholders.h"
#include "settings/idle_settings.h"

int32_t detector_wait_time = 0;
int32_t detector_score_threshold = 0;

// Needs a settings object, as the copies are taken without a null test. Until the first call both
// copies are 0.
void Copy_Detector_Settings() {
  detector_wait_time = settings->wait_time;
  detector_score_threshold = settings->score_threshold;
  // The page text stays where the settings hold it until the next load.
  Prepare_Page(Detector_Pm_Marked_Player_String());
}

int32_t Detector_Wait_Time() { return detector_wait_time; }
int32_t Detector_Score_Threshold() { return detector_score_threshold; }

bool Detector_No_Pointscheck_Dead_Pp() {
  return settings != nullptr && settings->no_pointscheck_dead_pp;
}
bool Detector_No_Pointscheck_Dead_Ref() {
  return settings != nullptr && settings->no_pointscheck_dead_ref;
}
bool Detector_Pm_Afk_Marked_Player() {
  return settings != nullptr && settings->pm_afk_marked_player;
}
// A page text no section set (or one the rule refused) is no page of the operator's.
const char* Detector_Pm_Marked_Player_String() {
  // Null here makes Prepare_Page record a page without placeholders.
  return settings != nullptr && settings->page_text_set ? settings->pm_marked_player_string
                                                        : nullptr;
}
bool Detector_Report_All() { return settings != nullptr && settings->report_all; }
int32_t Detector_Min_Players() { return settings != nullptr ? settings->min_players : -1; }
int32_t Detector_Page_After() { return settings != nullptr ? settings->page_after : 1; }
int32_t Detector_Action_After() { return settings != nullptr ? settings->action_after : 0; }
const char* Detector_Action_Command() {
  return settings != nullptr ? settings->action_command : nullptr;
}
const char* Detector_Exempt_Players() {
  return settings != nullptr ? settings->exempt_players : nullptr;
}
const NameList* Detector_Exempt_Names() {
  // Points into the settings object, so it must not be kept beyond that object's life.
  return settings != nullptr ? &settings->exempt_names : nullptr;
}
bool Detector_Exempt_List_Held() {
  // False only when a settings object exists but its list text is null; with no object there is no
  // list to miss.
  return settings == nullptr || settings->exempt_players != nullptr;
}
uint32_t Detector_Idle_Signs() {
  return settings != nullptr ? settings->idle_sign_set : ALL_IDLE_SIGNS;
}
