/*
 * Asks the system for the process's resident memory, peak and current, and gives both in KiB.
 */
#include "soak/process_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace soak {

uint64_t Peak_Resident_KiB() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<uint64_t>(usage.ru_maxrss);  // KiB on Linux
}

uint64_t Resident_KiB() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size_pages = 0;
  uint64_t resident_pages = 0;
  if (!(statm >> size_pages >> resident_pages)) return 0;
  // statm counts pages: 300 pages of 4096 bytes give 1200 KiB.
  return resident_pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

}  // namespace soak
