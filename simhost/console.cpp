#include "simhost/console.h"

namespace simhost {

int HostConsole::Execute(const char* command) {
  // The text belongs to the caller: keep a copy.
  commands_.emplace_back(command);
  return 1;
}

}  // namespace simhost
