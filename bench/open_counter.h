// Counts the files opened through the C library's fopen, open and open64 in
// this process, the plug-in's log writers included: the program defines them
// itself, and the plug-in's references bind to the program's definitions,
// which count and hand on to the C library's.
#pragma once

#include <cstdint>

namespace bench {

uint64_t File_Opens();

}  // namespace bench
