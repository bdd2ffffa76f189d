// The soak's view of its own process: the resident memory at its peak so far
// (getrusage) and now (/proc/self/statm), in KiB.
#pragma once

#include <cstdint>

namespace soak {

uint64_t Peak_Resident_KiB();
// 0 where the system has no /proc.
uint64_t Resident_KiB();

}  // namespace soak
