/*
 * Answers a check's questions from the detector's settings: who is examined, what makes a report,
 * and what may follow it. It keeps no state of its own. The caller holds the count of reports in a
 * row and raises it with One_More_Report before Action_Due and Page_Due see it.
 */
#include "idle/report_policy.h"

#include <limits>

#include "host/accessors.h"
#include "host/host_memory.h"
#include "idle/detector_settings.h"
#include "idle/exempt_players.h"
#include "settings/settings_table.h"

namespace {
// Today's rule where no settings say otherwise.
constexpr uint32_t BUILT_IN_PLAYERS_NEEDED = 2;
}  // namespace

uint32_t Players_Needed() {
  const int32_t min_players = Detector_Min_Players();
  // A negative value selects the built-in rule; 0 is kept, and then no player count is too low.
  if (min_players < 0) return BUILT_IN_PLAYERS_NEEDED;
  return static_cast<uint32_t>(min_players);
}

bool Report_Due(const CheckFindings& findings) {
  const uint32_t signs = Detector_Idle_Signs();
  const bool position = (signs & IDLE_SIGN_POSITION) != 0;
  const bool score = (signs & IDLE_SIGN_SCORE) != 0;
  const bool facing = (signs & IDLE_SIGN_FACING) != 0;
  const bool one_unchanged = (position && findings.position_unchanged) ||
                             (score && findings.score_unchanged) ||
                             (facing && findings.facing_unchanged);
  // one_unchanged is still required below: with only the score listed and not taken, each other
  // clause passes though nothing was found unchanged.
  if (!Detector_Report_All()) return one_unchanged;
  // A score that was not taken neither makes a report nor holds one back.
  return one_unchanged && (!position || findings.position_unchanged) &&
         (!facing || findings.facing_unchanged) &&
         (!score || findings.score_unchanged || !findings.score_taken);
}

bool Is_Exempt_Player(HostObject soldier, bool& compared) {
  compared = true;
  const NameList* list = Detector_Exempt_Names();
  // No list, the usual case, reads no name.
  if (list == nullptr || list->count == 0) return false;
  char* name = Player_Utf8_Name_Of(soldier);
  compared = name != nullptr;
  const bool exempt = Is_Exempt_Name(*list, name);
  Host_Free_Array(name);
  return exempt;
}

bool May_Act_On(const char* name) {
  if (!Detector_Exempt_List_Held()) return false;
  if (name != nullptr) return true;
  const char* list = Detector_Exempt_Players();
  // Without a name, only an empty exempt list shows that he is not on it.
  return list == nullptr || list[0] == '\0';
}

int32_t One_More_Report(int32_t reports_in_a_row) {
  // Tested before adding, since signed overflow is undefined; a negative count restarts at 1.
  if (reports_in_a_row >= std::numeric_limits<int32_t>::max()) return reports_in_a_row;
  return reports_in_a_row < 0 ? 1 : reports_in_a_row + 1;
}

// No page without its text: an empty one is no page of the operator's.
bool Page_Due(int32_t reports_in_a_row) {
  if (!Detector_Pm_Afk_Marked_Player()) return false;
  if (Detector_Pm_Marked_Player_String() == nullptr) return false;
  return reports_in_a_row >= Detector_Page_After();
}

bool Action_Due(int32_t reports_in_a_row) {
  const int32_t action_after = Detector_Action_After();
  // Equality, not "at least": with action_after 3, a count that goes past 3 without the action
  // running gets none until it has returned to 0.
  if (action_after <= 0 || reports_in_a_row != action_after) return false;
  const char* command = Detector_Action_Command();
  if (command == nullptr || command[0] == '\0') return false;
  return Console_Usable();
}
