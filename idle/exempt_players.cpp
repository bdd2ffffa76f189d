#include "idle/exempt_players.h"

#include <cstring>

bool Is_Exempt_Name(const NameList& list, const char* name) {
  // No list, the usual case, costs no look at the name.
  if (list.count == 0 || name == nullptr) return false;
  return Holds_Name(list, name, std::strlen(name));
}
