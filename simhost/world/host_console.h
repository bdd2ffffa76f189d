// The host console as the stand-in host keeps it: every command handed to
// Host_Console_Input, in order, as text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace simhost {

class HostConsole {
 public:
  void Reset();
  // Runs one command; the host's result is the number of commands run.
  int Execute(const char* command);
  size_t Count() const { return ends_.size(); }
  const std::vector<std::string>& Commands() const;

 private:
  // The texts one after another, each ending where ends_ says: a command costs
  // no block of its own once the history has grown to its usual length.
  std::string texts_;
  std::vector<size_t> ends_;
  // The history as separate texts, made up to date when asked for.
  mutable std::vector<std::string> listed_;
};

}  // namespace simhost
