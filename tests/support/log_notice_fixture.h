// What the server console is told when a log line cannot reach its file, as
// the tests read it from the captured standard output; and the test clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "simhost/process/system_clock.h"
#include "simhost/stand_in_state.h"

namespace log_notice_fixture {

inline const std::string NOTICE_END =
    " (lines that cannot be written are lost; said once per file and day)";

// The notice for one log ("server log", "game log") and file, whatever the
// system's reason, which must not be empty.
inline testing::AssertionResult Is_Notice(const std::string& line, const std::string& log,
                                          const std::string& file) {
  const std::string start = "Stillmark: the " + log + " " + file + " could not be written: ";
  if (line.size() <= start.size() + NOTICE_END.size() ||
      line.compare(0, start.size(), start) != 0 ||
      line.compare(line.size() - NOTICE_END.size(), NOTICE_END.size(), NOTICE_END) != 0) {
    return testing::AssertionFailure()
           << "not the " << log << "'s notice for " << file << ": " << line;
  }
  return testing::AssertionSuccess();
}

// Standard output as lines, a CR before each newline dropped (the console
// stream's mode is the host's).
inline std::vector<std::string> Output_Lines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A moment of the UTC calendar: seconds since 1970-01-01 UTC.
inline int64_t Utc(int year, int month, int day, int hour, int minute, int second) {
  return simhost::Moment_Of(simhost::CivilTime{year, month, 0, day, hour, minute, second, 0});
}

// The system clock the module reads stands at `moment`; the zone is UTC plus
// `offset` seconds all year, unless a test sets a zone of its own.
inline void Set_Clock(int64_t moment, int32_t offset = 0) {
  simhost::StandIn().platform.clock = moment;
  if (!simhost::StandIn().platform.zone) {
    simhost::StandIn().platform.zone = simhost::TestZone{offset, offset, 0, 0};
  }
}

}  // namespace log_notice_fixture
