// A scratch working directory per test (laid out as a server's when asked),
// and files in it read and written byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "simhost/scratch_folder.h"

namespace scratch_fixture {

namespace fs = std::filesystem;

// The stand-in's scratch folder for the running test: named after it, made
// the working directory, removed at the end (simhost/scratch_folder.h).
inline simhost::ScratchFolderOptions Test_Folder() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  simhost::ScratchFolderOptions options;
  options.name = name;
  return options;
}

// Creates a fresh directory, makes it the working directory, and restores the
// previous one (removing the scratch directory) at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() : folder_(Test_Folder()) { EXPECT_EQ(folder_.Error(), ""); }

  const fs::path& Path() const { return folder_.Path(); }

 private:
  simhost::ScratchFolder folder_;
};

// A scratch directory laid out as the server's working directory: stillmark.ini
// with the given text, and the empty data folder the host's INI loader reads
// and the plug-in keeps its settings copy in.
class ServerDirectory {
 public:
  explicit ServerDirectory(const std::string& settings) {
    simhost::ServerFiles files;
    files.settings = settings;
    std::string error;
    EXPECT_TRUE(simhost::Lay_Out_Server_Folder(scratch_.Path(), files, error)) << error;
  }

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

}  // namespace scratch_fixture
