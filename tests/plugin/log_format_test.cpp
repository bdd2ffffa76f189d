// The date text of the daily log file names and the 2047-character formatter.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "log/local_clock.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"

#ifndef _WIN32
// glibc's 64-bit conversion, whatever width this program's own time_t has.
extern "C" struct tm* __localtime64_r(const int64_t* moment, struct tm* local);
#endif

namespace {

using probe_host_fixture::ProbeHost;

// This process's own 64-bit conversion of a moment to local time.
std::tm Expected_Local(int64_t moment) {
  std::tm local{};
#ifdef _WIN32
  const __time64_t wide = moment;
  local = *_localtime64(&wide);
#else
  __localtime64_r(&moment, &local);
#endif
  return local;
}

struct DateCase {
  int month;
  int day;
  int year;
  const char* text;
};

TEST(LogDate, MonthAndDayWithoutLeadingZerosYearInFourDigits) {
  ProbeHost probe;
  const DateCase cases[] = {
      {8, 5, 2011, "8-5-2011"},   {12, 25, 2011, "12-25-2011"}, {12, 5, 2011, "12-5-2011"},
      {8, 25, 2011, "8-25-2011"}, {1, 10, 2024, "1-10-2024"},   {10, 9, 2024, "10-9-2024"},
      {2, 29, 2024, "2-29-2024"}, {3, 1, 999, "3-1-0999"},
  };
  for (const DateCase& date : cases) {
    EXPECT_STREQ(probe.In().Format_Log_Date_For(date.month, date.day, date.year), date.text)
        << date.month << "/" << date.day << "/" << date.year;
  }
  probe.Unload_And_Check();
}

TEST(LogDate, OneModuleWideBufferOverwrittenByEachCall) {
  ProbeHost probe;
  const char* first = probe.In().Format_Log_Date_For(12, 25, 2011);
  const char* second = probe.In().Format_Log_Date_For(8, 5, 2011);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "8-5-2011");
  const std::string today = log_file_fixture::Today_Text();
  const char* now = probe.In().Format_Log_Date();
  EXPECT_EQ(now, first);
  // Unless midnight passed in between.
  if (log_file_fixture::Today_Text() == today) {
    EXPECT_EQ(now, today);
  }
  probe.Unload_And_Check();
}

TEST(FormatString, KeepsAtMost2047CharactersAndItsTerminator) {
  ProbeHost probe;
  struct Case {
    const char* format;
    size_t value_length;
    size_t expected_length;
  };
  const Case cases[] = {
      {"%s", 2046, 2046}, {"%s", 2047, 2047},    {"%s", 2048, 2047},
      {"%s", 3000, 2047}, {"ab%sz", 2044, 2047}, {"ab%sz", 2045, 2047},
  };
  for (const Case& c : cases) {
    const std::string value(c.value_length, 'x');
    const std::string whole =
        std::string(c.format).replace(std::string(c.format).find("%s"), 2, value);
    char out[2048 + 16];
    std::memset(out, 0xEE, sizeof(out));
    probe.In().Format_String_Text(c.format, value.c_str(), out);
    EXPECT_EQ(std::strlen(out), c.expected_length) << c.format << " " << c.value_length;
    EXPECT_EQ(std::string(out), whole.substr(0, c.expected_length));
    EXPECT_EQ(static_cast<unsigned char>(out[2048]), 0xEE);
  }
  probe.Unload_And_Check();
}

}  // namespace

namespace {

// The log line is composed without the formatter; it must give exactly what
// Format_String gives for its format, cut at 2047 the same way, then '\n'.
TEST(LogLine, SameCharactersAsTheFormatterThenANewline) {
  ProbeHost probe;
  struct Case {
    int hour, minute, second;
    size_t header_length;  // 0: a server-log line (one text)
    size_t message_length;
  };
  const Case cases[] = {
      {7, 3, 9, 0, 3},     {0, 0, 0, 0, 0},
      {23, 59, 59, 8, 5},  {9, 9, 9, 0, 2035},
      {9, 9, 9, 0, 2036},  {9, 9, 9, 0, 2037},
      {9, 9, 9, 0, 3000},  {12, 0, 1, 8, 2026},
      {12, 0, 1, 8, 2027}, {12, 0, 1, 8, 2028},
      {12, 0, 1, 2035, 9}, {12, 0, 1, 2036, 9},
      {12, 0, 1, 2037, 9}, {12, 0, 1, 3000, 3000},
      {100, -1, 5, 0, 4},  {-2147483647 - 1, 7, 123, 8, 4},
  };
  for (const Case& c : cases) {
    const std::string header(c.header_length, 'h');
    const std::string message(c.message_length, 'm');
    char expected[2048];
    if (c.header_length == 0) {
      std::snprintf(expected, sizeof(expected), "[%02d:%02d:%02d] %s", c.hour, c.minute, c.second,
                    message.c_str());
    } else {
      std::snprintf(expected, sizeof(expected), "[%02d:%02d:%02d] %s %s", c.hour, c.minute,
                    c.second, header.c_str(), message.c_str());
    }
    const char* server_texts[] = {message.c_str()};
    const char* game_texts[] = {header.c_str(), message.c_str()};
    char out[2049 + 16];
    std::memset(out, 0xEE, sizeof(out));
    const uint32_t length =
        c.header_length == 0
            ? probe.In().Compose_Log_Line_Text(c.hour, c.minute, c.second, server_texts, 1, out)
            : probe.In().Compose_Log_Line_Text(c.hour, c.minute, c.second, game_texts, 2, out);
    const std::string case_name = std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
                                  std::to_string(c.second) + " " + std::to_string(c.header_length) +
                                  "/" + std::to_string(c.message_length);
    EXPECT_EQ(std::string(out), std::string(expected) + "\n") << case_name;
    EXPECT_EQ(length, std::strlen(expected) + 1) << case_name;
    EXPECT_EQ(static_cast<unsigned char>(out[2049]), 0xEE) << case_name;
  }
  probe.Unload_And_Check();
}

TEST(LogLine, TextsAreCopiedNeverReadAsFormats) {
  ProbeHost probe;
  const char* texts[] = {"_GENERAL", "100% %s %n %d"};
  char out[2049];
  probe.In().Compose_Log_Line_Text(7, 3, 9, texts, 2, out);
  EXPECT_STREQ(out, "[07:03:09] _GENERAL 100% %s %n %d\n");
  probe.Unload_And_Check();
}

// The clock of the log files past January 2038, when a 32-bit time_t has run
// out: the daily file name and the line's stamp of one moment, both converted
// as the writers convert a reading of the clock.
TEST(LogClock, MomentsPast2038GiveTheirDateAndStamp) {
  ProbeHost probe;
  const int64_t moments[] = {
      1314280971,  // 2011-08-25 14:02:51 UTC
      2147483647,  // the last second a 32-bit time_t holds
      2147483648,  // the first one it cannot
      2214814496,  // 2040-03-08 11:34:56 UTC
      4102444799,  // 2099-12-31 23:59:59 UTC
  };
  for (int64_t moment : moments) {
    const std::tm expected = Expected_Local(moment);
    LocalDate date{};
    LocalTime time{};
    probe.In().Local_Date_Time_At(moment, &date, &time);
    const std::string file_date = std::to_string(expected.tm_mon + 1) + "-" +
                                  std::to_string(expected.tm_mday) + "-" +
                                  std::to_string(expected.tm_year + 1900);
    EXPECT_EQ(probe.In().Format_Log_Date_For(date.month, date.day, date.year), file_date) << moment;

    char stamp[16];
    std::snprintf(stamp, sizeof(stamp), "[%02d:%02d:%02d] x\n", expected.tm_hour, expected.tm_min,
                  expected.tm_sec);
    const char* texts[] = {"x"};
    char out[2049];
    probe.In().Compose_Log_Line_Text(time.hour, time.minute, time.second, texts, 1, out);
    EXPECT_STREQ(out, stamp) << moment;
  }
  probe.Unload_And_Check();
}

}  // namespace
