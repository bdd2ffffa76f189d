// The log writers' clock across midnight and across changes of the UTC offset
// (daylight saving), with the system clock and zone set by the test: each
// line's stamp and its daily file, for both writers; and the conversion to
// local time made once per local hour, not once per line.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "simhost/stand_in_state.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/log_notice_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

using log_file_fixture::NEWLINE;
using log_notice_fixture::Set_Clock;
using log_notice_fixture::Utc;
using probe_host_fixture::ProbeHost;
using simhost::StandIn;
using simhost::TestZone;

constexpr int32_t HOUR = 3600;

struct Reading {
  int64_t moment;
  const char* date;   // the date text of the file the line goes to
  const char* stamp;  // its time stamp
};

struct ClockCase {
  const char* label;
  TestZone zone;
  std::vector<Reading> readings;  // in the order the lines are written
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.label; }

// Central European rules for 2026: UTC+1, UTC+2 from 29 March 01:00 UTC to 25 October 01:00 UTC.
const TestZone EUROPE_2026{HOUR, 2 * HOUR, Utc(2026, 3, 29, 1, 0, 0), Utc(2026, 10, 25, 1, 0, 0)};
// A zone whose changes fall on midnight: UTC-3, UTC-2 from local midnight of
// 4 October (03:00 UTC) to local midnight of 21 February (02:00 UTC), when the
// clock goes back from 00:00 to 23:00 of the day before.
const TestZone MIDNIGHT_CHANGES{-3 * HOUR, -2 * HOUR, Utc(2026, 10, 4, 3, 0, 0),
                                Utc(2027, 2, 21, 2, 0, 0)};

const ClockCase CASES[] = {
    {"Midnight",
     {HOUR, HOUR, 0, 0},
     {{Utc(2026, 12, 31, 22, 59, 58), "12-31-2026", "[23:59:58]"},
      {Utc(2026, 12, 31, 22, 59, 59), "12-31-2026", "[23:59:59]"},
      {Utc(2026, 12, 31, 23, 0, 0), "1-1-2027", "[00:00:00]"},
      {Utc(2026, 12, 31, 23, 0, 1), "1-1-2027", "[00:00:01]"}}},
    {"ClocksGoForward",
     EUROPE_2026,
     {{Utc(2026, 3, 29, 0, 59, 58), "3-29-2026", "[01:59:58]"},
      {Utc(2026, 3, 29, 0, 59, 59), "3-29-2026", "[01:59:59]"},
      {Utc(2026, 3, 29, 1, 0, 0), "3-29-2026", "[03:00:00]"},
      {Utc(2026, 3, 29, 1, 0, 1), "3-29-2026", "[03:00:01]"}}},
    {"ClocksGoBack",
     EUROPE_2026,
     {{Utc(2026, 10, 25, 0, 59, 59), "10-25-2026", "[02:59:59]"},
      {Utc(2026, 10, 25, 1, 0, 0), "10-25-2026", "[02:00:00]"},
      {Utc(2026, 10, 25, 1, 59, 59), "10-25-2026", "[02:59:59]"},
      {Utc(2026, 10, 25, 2, 0, 0), "10-25-2026", "[03:00:00]"}}},
    {"MidnightSkipped",
     MIDNIGHT_CHANGES,
     {{Utc(2026, 10, 4, 2, 59, 59), "10-3-2026", "[23:59:59]"},
      {Utc(2026, 10, 4, 3, 0, 0), "10-4-2026", "[01:00:00]"}}},
    {"MidnightTwice",
     MIDNIGHT_CHANGES,
     {{Utc(2027, 2, 21, 1, 59, 59), "2-20-2027", "[23:59:59]"},
      {Utc(2027, 2, 21, 2, 0, 0), "2-20-2027", "[23:00:00]"},
      {Utc(2027, 2, 21, 2, 59, 59), "2-20-2027", "[23:59:59]"},
      {Utc(2027, 2, 21, 3, 0, 0), "2-21-2027", "[00:00:00]"}}},
    {"ClockSetBack",
     {HOUR, HOUR, 0, 0},
     {{Utc(2026, 6, 1, 12, 30, 0), "6-1-2026", "[13:30:00]"},
      {Utc(2026, 6, 1, 12, 10, 5), "6-1-2026", "[13:10:05]"},
      {Utc(2026, 5, 31, 22, 59, 59), "5-31-2026", "[23:59:59]"},
      {Utc(2026, 6, 1, 12, 31, 0), "6-1-2026", "[13:31:00]"}}},
};

class LogClock : public testing::TestWithParam<ClockCase> {
 protected:
  void SetUp() override {
    probe_.Host().Records().Set_Log_Flags(1, 0);
    probe_.Host().Records().Set_Log_Prefix("Glasswater");
  }
  void TearDown() override { probe_.Unload_And_Check(); }

  scratch_fixture::ScratchDirectory scratch_;
  ProbeHost probe_;
};

TEST_P(LogClock, EachLineCarriesItsLocalTimeAndGoesToTheFileOfItsDay) {
  const ClockCase& c = GetParam();
  StandIn().platform.zone = c.zone;
  std::map<std::string, std::string> expected;  // file name: content
  for (const Reading& reading : c.readings) {
    Set_Clock(reading.moment);
    const std::string message = "line at " + std::to_string(reading.moment);
    probe_.In().Write_Server_Log(message.c_str());
    probe_.In().Write_Game_Log("_GENERAL", message.c_str());
    expected["tarlog_" + std::string(reading.date) + ".txt"] +=
        std::string(reading.stamp) + " " + message + NEWLINE;
    expected["Glasswater_" + std::string(reading.date) + ".txt"] +=
        std::string(reading.stamp) + " _GENERAL " + message + NEWLINE;
  }
  for (const auto& [file, content] : expected) {
    EXPECT_EQ(scratch_fixture::Read_Binary(file), content) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(AcrossTheDay, LogClock, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<ClockCase>& info) {
                           return std::string(info.param.label);
                         });

// Two hours of lines, one every 7 seconds from both writers: two conversions,
// one as each local hour begins; a clock set back converts again.
TEST(LogClockConversions, OncePerLocalHour) {
  scratch_fixture::ScratchDirectory scratch;
  ProbeHost probe;
  probe.Host().Records().Set_Log_Flags(1, 0);
  probe.Host().Records().Set_Log_Prefix("Glasswater");
  StandIn().platform.zone = TestZone{HOUR, HOUR, 0, 0};
  const int64_t start = Utc(2026, 7, 14, 9, 0, 0);
  Set_Clock(start);
  StandIn().platform.local_time_conversions = 0;
  for (int64_t moment = start; moment < start + 2 * HOUR; moment += 7) {
    Set_Clock(moment);
    probe.In().Write_Server_Log("[AFK] Kestrel's position(count: 1) hasn't changed.");
    probe.In().Write_Game_Log("_GENERAL", "New settings detected and loaded from stillmark.ini!");
  }
  EXPECT_EQ(StandIn().platform.local_time_conversions, 2u);
  Set_Clock(start + 5);
  probe.In().Write_Server_Log("[AFK] Kestrel's position(count: 2) hasn't changed.");
  EXPECT_EQ(StandIn().platform.local_time_conversions, 3u);
  const std::string lines = scratch_fixture::Read_Binary("tarlog_7-14-2026.txt");
  EXPECT_EQ(lines.substr(0, 11), "[10:00:00] ");
  const std::string last =
      "[10:00:05] [AFK] Kestrel's position(count: 2) hasn't changed." + NEWLINE;
  ASSERT_GT(lines.size(), last.size());
  EXPECT_EQ(lines.substr(lines.size() - last.size()), last);
  probe.Unload_And_Check();
}

}  // namespace
