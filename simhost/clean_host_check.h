// The one check of what the module left behind in the stand-in host once it is
// unloaded: live plug-in heap blocks, heap faults (double, foreign and
// overrunning releases, overwritten guards), calls the host did not expect,
// host INI objects still loaded, and files left in the data folder. The tests
// (after every test and in their fixtures), the match simulator, the load
// report and the benchmarks all ask it, so that "clean" means one thing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace simhost {

enum class Leftover {
  HEAP_BLOCK,       // a plug-in block never released
  HEAP_FAULT,       // a bad release, or guard bytes overwritten
  UNEXPECTED_CALL,  // a trap slot, an unbound address, an unknown entry point
  INI_OBJECT,       // a host INI object loaded and never released
  DATA_FILE,        // a file in the data folder of the run's directory
};

struct CleanHostFinding {
  Leftover kind;
  std::string text;  // one line, e.g. "unexpected host call: command table slot at offset 4"
};

// The names in `directory`/data (none when there is no such folder), sorted.
std::vector<std::string> Data_Folder_Entries(const std::filesystem::path& directory = ".");

// Everything the module left behind, in the order of the kinds above; empty
// when the host is clean. The data folder is the one in `directory` (the
// working directory the module ran in); the names in `data_files_before` were
// there before the module ran and are not its leftovers.
std::vector<CleanHostFinding> Check_Clean_Host(
    const std::filesystem::path& directory = ".",
    const std::vector<std::string>& data_files_before = {});

size_t Count_Of(const std::vector<CleanHostFinding>& findings, Leftover kind);

}  // namespace simhost
