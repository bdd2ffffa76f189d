// The stand-in host's control over the plug-in's operating-system calls: on
// Windows the plug-in's import table is patched after loading, on Linux the
// host executable supplies the symbols. Records every warning box and hides any
// chosen entry point of the extension library.
#pragma once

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
  void Reset();

  std::set<std::string> hidden_entry_points;  // GetProcAddress gives null for these
  std::vector<WarningBox> boxes;
  std::vector<std::string> looked_up;                      // every GetProcAddress name, in order
  std::vector<const void*> thread_notifications_disabled;  // modules
};

// Points the plug-in's imports of MessageBoxA, GetProcAddress and
// DisableThreadLibraryCalls at the stand-in's own (Windows; nothing on Linux).
void Patch_Plugin_Imports(void* module);

}  // namespace simhost
