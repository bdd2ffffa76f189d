// Every call the plug-in makes into the stand-in host, in order, so that tests
// can check the host-call sequence; and every call the plug-in had no business
// making (a trap slot, an address the build does not bind).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace simhost {

struct HostCall {
  std::string name;                // the operation, e.g. "Is_Live_Object"
  std::vector<uint32_t> words;     // its 32-bit arguments as they arrived
  std::vector<std::string> texts;  // text arguments, read where they arrived
};

class CallLog {
 public:
  void Record(std::string_view name, std::initializer_list<uint32_t> words = {}) {
    if (recording_) {
      Keep(name, words, {});
    } else if (counting_) {
      Tally(name);
    }
  }
  void Record(std::string_view name, std::initializer_list<uint32_t> words,
              std::initializer_list<std::string> texts) {
    if (recording_) {
      Keep(name, words, texts);
    } else if (counting_) {
      Tally(name);
    }
  }
  void Unexpected(std::string what);
  void Clear();

  // With recording off, calls are no longer kept and cost the host next to
  // nothing; unexpected calls are still kept. The benchmarks turn it off: the
  // host's own bookkeeping is no part of what the plug-in costs; so does a
  // match (a long one makes millions of calls, which nobody reads).
  void Set_Recording(bool on) { recording_ = on; }
  bool Recording() const { return recording_; }
  // With recording off and counting on, each call is only counted by name:
  // memory stays bounded (one counter per operation) and Count still answers.
  // A match counts; the benchmarks do not.
  void Set_Counting(bool on) { counting_ = on; }
  bool Counting() const { return counting_; }

  const std::vector<HostCall>& Calls() const { return calls_; }
  // Names only, in order, for compact comparisons.
  std::vector<std::string> Names() const;
  // Number of calls with this name, kept or counted.
  size_t Count(const std::string& name) const;
  // The first MAX_UNEXPECTED_KEPT unexpected calls; every one is counted.
  const std::vector<std::string>& Unexpected_Calls() const { return unexpected_; }
  uint64_t Unexpected_Count() const { return unexpected_count_; }
  static constexpr size_t MAX_UNEXPECTED_KEPT = 1000;

 private:
  void Keep(std::string_view name, std::initializer_list<uint32_t> words,
            std::initializer_list<std::string> texts);
  void Tally(std::string_view name);

  std::vector<HostCall> calls_;
  std::map<std::string, uint64_t, std::less<>> tallies_;
  std::vector<std::string> unexpected_;
  uint64_t unexpected_count_ = 0;
  bool recording_ = true;
  bool counting_ = false;
};

// 32-bit words of arguments, for recording.
inline uint32_t Word(const void* pointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}
inline uint32_t Word(uint32_t value) { return value; }
inline uint32_t Word(int32_t value) { return static_cast<uint32_t>(value); }
inline uint32_t Word(float value) {
  uint32_t word;
  __builtin_memcpy(&word, &value, sizeof(word));
  return word;
}

}  // namespace simhost
