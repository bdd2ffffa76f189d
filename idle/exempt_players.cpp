/*
 * Looks a player's name up in the parsed list: the blanks at both ends are skipped by moving two
 * pointers, without a copy, and the rest is compared with each listed name in turn.
 */
#include "idle/exempt_players.h"

#include <cstddef>
#include <cstring>

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The list's name against [begin, end).
bool Same_Name(const char* listed, const char* begin, const char* end) {
  for (; begin < end; ++listed, ++begin) {
    if (*listed == '\0' || Lower(*listed) != Lower(*begin)) return false;
  }
  // The listed name must end here too, or "Ann" would match a listed "Anna".
  return *listed == '\0';
}

}  // namespace

bool Is_Exempt_Name(const NameList& list, const char* name) {
  // No list, the usual case, costs no look at the name.
  if (list.count == 0 || name == nullptr) return false;
  const char* begin = name;
  const char* end = name + std::strlen(name);
  while (begin < end && Is_Blank(*begin)) ++begin;
  while (end > begin && Is_Blank(end[-1])) --end;
  // A name of blanks alone ends here and matches nothing.
  if (begin == end) return false;
  for (const char* listed = First_Name(list); listed != nullptr; listed = Next_Name(list, listed)) {
    if (Same_Name(listed, begin, end)) return true;
  }
  return false;
}
