#include "settings/setting_rules.h"

#include <cstring>

bool Is_Report_When(const char* text) {
  return std::strcmp(text, REPORT_WHEN_ANY) == 0 || std::strcmp(text, REPORT_WHEN_ALL) == 0;
}

bool Is_Player_Action(const char* command) {
  int player_ids = 0;
  for (const char* at = std::strchr(command, '%'); at != nullptr; at = std::strchr(at + 2, '%')) {
    if (at[1] != 'd') return false;
    ++player_ids;
  }
  return player_ids == 1;
}
