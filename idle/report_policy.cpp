#include "idle/report_policy.h"

#include <limits>

#include "host/accessors.h"
#include "idle/exempt_players.h"
#include "settings/idle_settings.h"

namespace {
// Today's rule where no settings say otherwise.
constexpr uint32_t BUILT_IN_PLAYERS_NEEDED = 2;
}  // namespace

uint32_t Players_Needed(const IdleSettings* settings) {
  if (settings == nullptr || settings->min_players < 0) return BUILT_IN_PLAYERS_NEEDED;
  return static_cast<uint32_t>(settings->min_players);
}

bool Report_Due(const IdleSettings* settings, const CheckFindings& findings) {
  if (settings != nullptr && settings->report_all) {
    return findings.position_unchanged && findings.facing_unchanged &&
           (findings.score_unchanged || !findings.score_taken);
  }
  return findings.position_unchanged || findings.score_unchanged || findings.facing_unchanged;
}

bool Is_Exempt(const IdleSettings* settings, const char* name) {
  return settings != nullptr && Is_Exempt_Name(settings->exempt_players, name);
}

bool Exempt_List_Held(const IdleSettings* settings) {
  return settings == nullptr || settings->exempt_players != nullptr;
}

bool May_Act_On(const IdleSettings* settings, const char* name) {
  if (!Exempt_List_Held(settings)) return false;
  if (name != nullptr || settings == nullptr) return true;
  return settings->exempt_players[0] == '\0';
}

int32_t One_More_Report(int32_t reports_in_a_row) {
  if (reports_in_a_row >= std::numeric_limits<int32_t>::max()) return reports_in_a_row;
  return reports_in_a_row < 0 ? 1 : reports_in_a_row + 1;
}

// No page without its text: an empty one is no page of the operator's.
bool Page_Due(const IdleSettings* settings, int32_t reports_in_a_row) {
  if (settings == nullptr || !settings->pm_afk_marked_player) return false;
  if (settings->pm_marked_player_string == nullptr) return false;
  return reports_in_a_row >= settings->page_after;
}

bool Action_Due(const IdleSettings* settings, int32_t reports_in_a_row) {
  if (settings == nullptr || settings->action_after <= 0) return false;
  if (reports_in_a_row != settings->action_after) return false;
  if (settings->action_command == nullptr || settings->action_command[0] == '\0') return false;
  return Console_Usable();
}
