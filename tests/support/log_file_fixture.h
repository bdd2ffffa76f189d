// Shared by the log and settings tests: a scratch working directory per test,
// files read byte for byte, and the test build of the plug-in loaded into the
// stand-in host with its records handed over (Orvex_Plugin_Load only, so no
// start-up runs behind the test's back).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/host_ini_model.h"
#include "tests/probe/internals.h"
#include "tests/probe/probe_host.h"

namespace log_test {

namespace fs = std::filesystem;

// Text mode turns a newline into CR LF on Windows.
#ifdef _WIN32
inline const std::string NEWLINE = "\r\n";
#else
inline const std::string NEWLINE = "\n";
#endif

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

// The date text the plug-in must use for today, from this process's own clock.
inline std::string Today_Text() {
  const std::time_t now = std::time(nullptr);
  const std::tm local = *std::localtime(&now);
  return std::to_string(local.tm_mon + 1) + "-" + std::to_string(local.tm_mday) + "-" +
         std::to_string(local.tm_year + 1900);
}

// "[hh:mm:ss]" with a valid time of day.
inline bool Is_Time_Stamp(const std::string& text) {
  if (text.size() != 10 || text[0] != '[' || text[3] != ':' || text[6] != ':' || text[9] != ']') {
    return false;
  }
  for (size_t at : {1, 2, 4, 5, 7, 8}) {
    if (!std::isdigit(static_cast<unsigned char>(text[at]))) return false;
  }
  return std::stoi(text.substr(1, 2)) < 24 && std::stoi(text.substr(4, 2)) < 60 &&
         std::stoi(text.substr(7, 2)) <= 60;
}

// Splits a log file's content into lines, each checked to end in NEWLINE;
// the time stamp and its blank are removed from each.
inline std::vector<std::string> Log_Lines(const std::string& content) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    const size_t end = content.find(NEWLINE, start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without its newline: " << content.substr(start);
      break;
    }
    const std::string line = content.substr(start, end - start);
    EXPECT_TRUE(Is_Time_Stamp(line.substr(0, 10))) << line;
    EXPECT_EQ(line.substr(10, 1), " ") << line;
    lines.push_back(line.size() > 11 ? line.substr(11) : "");
    start = end + NEWLINE.size();
  }
  return lines;
}

// The test build loaded into a stand-in host of the given build, its records
// handed over through Orvex_Plugin_Load.
class ProbeHost {
 public:
  explicit ProbeHost(int build = 0, const std::string& map_name = "Glasswater")
      : host_(Options(build, map_name)) {
    host_.Plugin_Load();
    internals_ = Probe_Internals(host_);
  }

  const StillmarkInternals& In() const { return *internals_; }
  simhost::Host& Host() { return host_; }

  // Unloads and checks that the plug-in left nothing behind in the host.
  void Unload_And_Check() {
    host_.Unload();
    EXPECT_EQ(simhost::StandIn().heap.Leak_Report(), "");
    EXPECT_TRUE(simhost::StandIn().heap.Errors().empty());
    EXPECT_EQ(simhost::StandIn().ini_files.Leak_Report(), "");
    EXPECT_TRUE(simhost::StandIn().call_log.Unexpected_Calls().empty());
  }

 private:
  static simhost::HostOptions Options(int build, const std::string& map_name) {
    simhost::HostOptions options = Probe_Options();
    options.image = simhost::Layout_For_Build(build);
    options.map_name = map_name;
    return options;
  }

  simhost::Host host_;
  const StillmarkInternals* internals_ = nullptr;
};

}  // namespace log_test
