#include "simhost/world/host_console.h"

namespace simhost {

void HostConsole::Reset() {
  texts_.clear();
  ends_.clear();
  listed_.clear();
}

int HostConsole::Execute(const char* command) {
  // The text belongs to the caller: keep a copy.
  texts_ += command;
  ends_.push_back(texts_.size());
  return 1;
}

const std::vector<std::string>& HostConsole::Commands() const {
  for (size_t i = listed_.size(); i < ends_.size(); ++i) {
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    listed_.push_back(texts_.substr(begin, ends_[i] - begin));
  }
  return listed_;
}

}  // namespace simhost
