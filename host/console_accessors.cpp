// Handing a command to the host console.
#include <cstring>

#include "host/accessors.h"
#include "host/host_build.h"

// The command must not be null. One over the limit, terminator excluded, is dropped whole, without
// a report.
void Run_Console_Command(const char* command) {
  if (std::strlen(command) > HOST_CONSOLE_COMMAND_LIMIT) return;
  if (host_bindings.Host_Console_Input == nullptr) return;
  host_bindings.Host_Console_Input(command);
}

void Run_Console_Command(const char (&command)[HOST_CONSOLE_COMMAND_LIMIT + 1]) {
  if (host_bindings.Host_Console_Input == nullptr) return;
  host_bindings.Host_Console_Input(command);
}

// True does not cover length: Run_Console_Command can still drop the command.
bool Console_Usable() { return host_bindings.Host_Console_Input != nullptr; }
