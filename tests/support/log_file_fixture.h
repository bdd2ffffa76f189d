// The plug-in's daily log files as the tests read them: the newline the
// platform writes, today's date text in the file names, and lines checked
// for their time stamp and taken apart.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ctime>
#include <string>
#include <vector>

namespace log_file_fixture {

// Text mode turns a newline into CR LF on Windows.
#ifdef _WIN32
inline const std::string NEWLINE = "\r\n";
#else
inline const std::string NEWLINE = "\n";
#endif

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

}  // namespace log_file_fixture
