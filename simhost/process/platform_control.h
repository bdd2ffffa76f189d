// The stand-in host's control over the plug-in's operating-system calls: on
// Windows the plug-in's import table is patched after loading, on Linux the
// host executable supplies the symbols. Records every warning box, hides any
// chosen entry point of the extension library and refuses chosen deletions.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace simhost {

struct WarningBox {
  const void* owner;
  std::string text;
  std::string caption;
  unsigned type;
};

// What DisableThreadLibraryCalls answers the module.
enum class ThreadCallsAnswer {
  // As Windows answers: failure for a module with a TLS directory, as the
  // shipped DLL has (its Linux build, which stands in for it, is answered the
  // same), success for any other.
  AS_WINDOWS,
  SUCCESS,
  FAILURE,
};

// A time zone a test sets: UTC plus standard_offset seconds, and plus
// daylight_offset instead from the moment daylight_from up to (not including)
// daylight_until (moments: seconds since 1970-01-01 UTC).
struct TestZone {
  int32_t standard_offset;
  int32_t daylight_offset;
  int64_t daylight_from;
  int64_t daylight_until;
};

class PlatformControl {
 public:
  // Lifts a file limit as well.
  void Reset();

  // A full disk as the module meets it: from now on the file at path may
  // grow by at most `bytes`; a write that goes further puts in what fits and
  // fails. Linux: a file-size limit of the process (RLIMIT_FSIZE at the file's
  // size plus bytes, SIGXFSZ ignored), which holds for every file the process
  // writes. Windows: WriteFile (the C runtime's and the module's) gives every disk file together
  // `bytes` more. Either way the test writes no other file until it lifts it.
  void Limit_File_Growth(const std::string& path, uint64_t bytes);
  void Lift_File_Limit();

  // The system clock and zone the module reads (GetSystemTimeAsFileTime and
  // SystemTimeToTzSpecificLocalTime: patched into its imports on Windows,
  // supplied by the host executable on Linux). While `clock` is set the clock
  // stands at that moment (seconds since 1970-01-01 UTC) until it is set
  // again; while `zone` is set, conversions to local time follow it. Unset,
  // both are the system's. Every conversion the module asks for is counted.
  std::optional<int64_t> clock;
  std::optional<TestZone> zone;
  uint64_t local_time_conversions = 0;

  std::set<std::string> hidden_entry_points;  // GetProcAddress gives null for these
  // DeleteFileA refuses these paths, spelt as the module passes them, as a
  // directory without write permission does (access denied).
  std::set<std::string> undeletable_files;
  std::vector<WarningBox> boxes;
  std::vector<std::string> looked_up;                      // every GetProcAddress name, in order
  std::vector<const void*> thread_notifications_disabled;  // modules
  ThreadCallsAnswer thread_calls_answer = ThreadCallsAnswer::AS_WINDOWS;
  std::vector<bool> thread_calls_answers;  // what each of those calls was answered
};

// Points the plug-in's imports of MessageBoxA, GetProcAddress,
// DisableThreadLibraryCalls and DeleteFileA at the stand-in's own (Windows;
// nothing on Linux).
void Patch_Plugin_Imports(void* module);

}  // namespace simhost
