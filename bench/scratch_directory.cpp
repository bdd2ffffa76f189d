/*
 * Creates a time-stamped directory under the system's temporary one and enters it, keeping the old
 * one to return to.
 */
#include "bench/scratch_directory.h"

#include <chrono>
#include <system_error>

namespace bench {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(const std::string& name) : previous_(fs::current_path()) {
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  path_ = fs::temp_directory_path() / ("stillmark_bench_" + name + "_" + std::to_string(stamp));
  fs::create_directories(path_);
  fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // Leaves before removing; the error codes keep failures from throwing out of the destructor.
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

}  // namespace bench
