// A fresh working directory for one benchmark, made the process's working
// directory for as long as it lives and removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& name);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace bench
