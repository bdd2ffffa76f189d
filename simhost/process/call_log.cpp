#include "simhost/process/call_log.h"

namespace simhost {

void CallLog::Keep(std::string_view name, std::initializer_list<uint32_t> words,
                   std::initializer_list<std::string> texts) {
  calls_.push_back(
      HostCall{std::string(name), std::vector<uint32_t>(words), std::vector<std::string>(texts)});
}

void CallLog::Tally(std::string_view name) {
  const auto found = tallies_.find(name);
  if (found != tallies_.end()) {
    ++found->second;
  } else {
    tallies_.emplace(std::string(name), 1);
  }
}

// A module that makes an unexpected call at every check of a long match
// must not fill the host's memory with the same line.
void CallLog::Unexpected(std::string what) {
  ++unexpected_count_;
  if (unexpected_.size() < MAX_UNEXPECTED_KEPT) unexpected_.push_back(std::move(what));
}

void CallLog::Clear() {
  calls_.clear();
  tallies_.clear();
  unexpected_.clear();
  unexpected_count_ = 0;
}

std::vector<std::string> CallLog::Names() const {
  std::vector<std::string> names;
  names.reserve(calls_.size());
  for (const HostCall& call : calls_) names.push_back(call.name);
  return names;
}

size_t CallLog::Count(const std::string& name) const {
  size_t count = 0;
  for (const HostCall& call : calls_) count += call.name == name ? 1 : 0;
  const auto tallied = tallies_.find(name);
  if (tallied != tallies_.end()) count += static_cast<size_t>(tallied->second);
  return count;
}

}  // namespace simhost
