// The stand-in host's control over the plug-in's operating-system calls: on
// Windows the plug-in's import table is patched after loading, on Linux the
// host executable supplies the symbols. Records every warning box and hides any
// chosen entry point of the extension library.
#pragma once

#include <cstdint>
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

class PlatformControl {
 public:
  // Lifts a file limit as well.
  void Reset();

  // A full disk as the module meets it: from now on the file at path may
  // grow by at most `bytes`; a write that goes further puts in what fits and
  // fails. Linux: a file-size limit of the process (RLIMIT_FSIZE at the file's
  // size plus bytes, SIGXFSZ ignored), which holds for every file the process
  // writes. Windows: the C runtime's WriteFile gives every disk file together
  // `bytes` more. Either way the test writes no other file until it lifts it.
  void Limit_File_Growth(const std::string& path, uint64_t bytes);
  void Lift_File_Limit();

  std::set<std::string> hidden_entry_points;  // GetProcAddress gives null for these
  std::vector<WarningBox> boxes;
  std::vector<std::string> looked_up;                      // every GetProcAddress name, in order
  std::vector<const void*> thread_notifications_disabled;  // modules
};

// Points the plug-in's imports of MessageBoxA, GetProcAddress and
// DisableThreadLibraryCalls at the stand-in's own (Windows; nothing on Linux).
void Patch_Plugin_Imports(void* module);

}  // namespace simhost
