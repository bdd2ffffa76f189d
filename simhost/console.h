// The host console as the stand-in host keeps it: every command handed to
// Host_Console_Input, in order, as text.
#pragma once

#include <string>
#include <vector>

namespace simhost {

class HostConsole {
 public:
  void Reset() { commands_.clear(); }
  // Runs one command; the host's result is the number of commands run.
  int Execute(const char* command);
  const std::vector<std::string>& Commands() const { return commands_; }

 private:
  std::vector<std::string> commands_;
};

}  // namespace simhost
