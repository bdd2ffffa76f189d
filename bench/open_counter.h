// Counts the files opened through the C library's fopen in this process, the
// plug-in's log writers included: the program defines fopen itself, and the
// plug-in's reference to fopen binds to the program's definition, which counts
// and hands on to the C library's.
#pragma once

#include <cstdint>

namespace bench {

uint64_t File_Opens();

}  // namespace bench
