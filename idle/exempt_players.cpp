#include "idle/exempt_players.h"

#include <cstddef>
#include <cstring>

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool Is_Exempt_Name(const NameList& list, const char* name) {
  // No list, the usual case, costs no look at the name.
  if (list.count == 0 || name == nullptr) return false;
  const char* begin = name;
  const char* end = name + std::strlen(name);
  while (begin < end && Is_Blank(*begin)) ++begin;
  while (end > begin && Is_Blank(end[-1])) --end;
  if (begin == end) return false;
  return Holds_Name(list, begin, static_cast<size_t>(end - begin));
}
