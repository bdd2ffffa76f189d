// Handing a command to the host console.
#include <cstring>

#include "host/accessors.h"
#include "host/host_build.h"

namespace {
// The host console takes at most this many characters in one command.
constexpr size_t CONSOLE_COMMAND_LIMIT = 255;
}  // namespace

void Run_Console_Command(const char* command) {
  if (std::strlen(command) > CONSOLE_COMMAND_LIMIT) return;
  if (host_bindings.Host_Console_Input == nullptr) return;
  host_bindings.Host_Console_Input(command);
}

bool Console_Usable() { return host_bindings.Host_Console_Input != nullptr; }
