#include "idle/exempt_players.h"

#include <cstddef>

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// [begin, end) without the blanks at either end.
void Trim(const char*& begin, const char*& end) {
  while (begin < end && Is_Blank(*begin)) ++begin;
  while (end > begin && Is_Blank(end[-1])) --end;
}

bool Same_Name(const char* a, const char* a_end, const char* b, const char* b_end) {
  if (a_end - a != b_end - b) return false;
  for (; a < a_end; ++a, ++b) {
    if (Lower(*a) != Lower(*b)) return false;
  }
  return true;
}

const char* End_Of(const char* text, char stop) {
  while (*text != '\0' && *text != stop) ++text;
  return text;
}

}  // namespace

bool Is_Exempt_Name(const char* list, const char* name) {
  // No list, the usual case, costs no look at the name.
  if (list == nullptr || *list == '\0' || name == nullptr) return false;
  const char* name_begin = name;
  const char* name_end = End_Of(name, '\0');
  Trim(name_begin, name_end);
  if (name_begin == name_end) return false;
  for (const char* entry = list;; ++entry) {
    const char* entry_end = End_Of(entry, ',');
    const char* stop = entry_end;
    Trim(entry, entry_end);
    if (Same_Name(entry, entry_end, name_begin, name_end)) return true;
    if (*stop == '\0') return false;
    entry = stop;
  }
}
