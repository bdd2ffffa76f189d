#include "idle/report_policy.h"

#include <limits>

#include "host/accessors.h"
#include "host/host_memory.h"
#include "host/utf8_text.h"
#include "idle/exempt_players.h"
#include "settings/settings_table.h"

namespace {
// Room for the UTF-8 name of a player of up to 85 characters outside the
// first 2 048 code points, or 255 plain letters.
constexpr size_t EXEMPT_NAME_BYTES = 256;
// Today's rule where no settings say otherwise.
constexpr uint32_t BUILT_IN_PLAYERS_NEEDED = 2;
}  // namespace

uint32_t Players_Needed(const DetectorRules& rules) {
  if (rules.min_players < 0) return BUILT_IN_PLAYERS_NEEDED;
  return static_cast<uint32_t>(rules.min_players);
}

bool Report_Due(const CheckFindings& findings, const DetectorRules& rules) {
  const uint32_t signs = rules.idle_signs;
  const bool position = (signs & IDLE_SIGN_POSITION) != 0;
  const bool score = (signs & IDLE_SIGN_SCORE) != 0;
  const bool facing = (signs & IDLE_SIGN_FACING) != 0;
  const bool one_unchanged = (position && findings.position_unchanged) ||
                             (score && findings.score_unchanged) ||
                             (facing && findings.facing_unchanged);
  if (!rules.report_all) return one_unchanged;
  // A score that was not taken neither makes a report nor holds one back.
  return one_unchanged && (!position || findings.position_unchanged) &&
         (!facing || findings.facing_unchanged) &&
         (!score || findings.score_unchanged || !findings.score_taken);
}

bool Is_Exempt_Player(const SoldierPlayer& player, bool& compared, const DetectorRules& rules) {
  compared = true;
  const NameList* list = rules.exempt_names;
  // No list, the usual case, reads no name.
  if (list == nullptr || list->count == 0) return false;
  // The name in a buffer of the check, from the player data the check has
  // read: no host call and no host block. Only a name too long for it takes
  // a host text of its size ("None" always fits, so that one is a player's).
  char buffer[EXEMPT_NAME_BYTES];
  if (Player_Utf8_Name_Into(player, buffer, sizeof(buffer))) return Is_Exempt_Name(*list, buffer);
  char* name = Utf8_Host_Text(player.name);
  compared = name != nullptr;
  const bool exempt = Is_Exempt_Name(*list, name);
  Host_Free_Array(name);
  return exempt;
}

bool May_Act_On(const char* name, const DetectorRules& rules) {
  if (!rules.exempt_list_held) return false;
  if (name != nullptr) return true;
  const char* list = rules.exempt_players;
  return list == nullptr || list[0] == '\0';
}

int32_t One_More_Report(int32_t reports_in_a_row) {
  // Tested before adding, since signed overflow is undefined; a negative count restarts at 1.
  if (reports_in_a_row >= std::numeric_limits<int32_t>::max()) return reports_in_a_row;
  return reports_in_a_row < 0 ? 1 : reports_in_a_row + 1;
}

// No page without its text: an empty one is no page of the operator's.
bool Page_Due(int32_t reports_in_a_row, const DetectorRules& rules) {
  if (!rules.pm_afk_marked_player) return false;
  if (rules.page_text == nullptr) return false;
  return reports_in_a_row >= rules.page_after;
}

bool Action_Due(int32_t reports_in_a_row, const DetectorRules& rules) {
  if (rules.action_after <= 0 || reports_in_a_row != rules.action_after) return false;
  const char* command = rules.action_command;
  if (command == nullptr || command[0] == '\0') return false;
  return Console_Usable();
}
