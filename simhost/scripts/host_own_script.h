// A script the host itself keeps on a game object (one that is not the
// plug-in's): a block whose first word points to a table of thiscall slots in
// the host compiler's order. Slot 1 gives the script's name (null for a script
// without one); every other slot, the deleting destructor in slot 0 among
// them, is a trap.
#pragma once

#include <optional>
#include <string>

#include "simhost/process/host_block.h"

namespace simhost {

class HostOwnScript {
 public:
  // A script of this name, or (nullopt) one whose name slot gives null.
  explicit HostOwnScript(std::optional<std::string> name);

  void* Address() const { return block_.Address(); }
  const char* Name() const { return name_.has_value() ? name_->c_str() : nullptr; }

 private:
  HostBlock block_;
  std::optional<std::string> name_;
};

}  // namespace simhost
