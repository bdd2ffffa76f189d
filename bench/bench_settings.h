// The settings the benchmarks' servers and the soak's start with: the detector
// checks every `wait_seconds`, a score above 1 counts, and every report also
// pages the player.
#pragma once

#include <string>

namespace bench {

std::string Paging_Settings(int wait_seconds);

}  // namespace bench
