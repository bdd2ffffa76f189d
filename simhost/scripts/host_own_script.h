// A script the host itself keeps on a game object (one that is not the
// plug-in's): a block whose first word points to a table of thiscall slots in
// the host compiler's order. Slot 1 gives the script's name; every other slot,
// the deleting destructor in slot 0 among them, is a trap.
#pragma once

#include <string>

#include "simhost/process/host_block.h"

namespace simhost {

class HostOwnScript {
 public:
  explicit HostOwnScript(std::string name);

  void* Address() const { return block_.Address(); }
  const char* Name() const { return name_.c_str(); }

 private:
  HostBlock block_;
  std::string name_;
};

}  // namespace simhost
