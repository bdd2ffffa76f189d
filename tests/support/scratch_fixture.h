// A scratch working directory per test (laid out as a server's when asked),
// and files in it read and written byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace scratch_fixture {

namespace fs = std::filesystem;

// Creates a fresh directory, makes it the working directory, and restores the
// previous one (removing the scratch directory) at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(fs::current_path()) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = fs::temp_directory_path() / ("stillmark_" + name + "_" + std::to_string(stamp));
    fs::create_directories(path_);
    fs::current_path(path_);
  }
  ~ScratchDirectory() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

 private:
  fs::path previous_;
  fs::path path_;
};

// A scratch directory laid out as the server's working directory: stillmark.ini
// with the given text, and the empty data folder the host's INI loader reads
// and the plug-in keeps its settings copy in.
class ServerDirectory {
 public:
  explicit ServerDirectory(const std::string& settings);

 private:
  ScratchDirectory scratch_;
};

inline std::string Read_Binary(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

inline void Write_Binary(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

inline ServerDirectory::ServerDirectory(const std::string& settings) {
  Write_Binary("stillmark.ini", settings);
  fs::create_directory("data");
}

}  // namespace scratch_fixture
