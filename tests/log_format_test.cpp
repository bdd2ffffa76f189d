// The date text of the daily log file names and the 2047-character formatter.
#include <cstring>
#include <string>

#include "tests/log_test_support.h"

namespace {

using log_test::ProbeHost;

// Covers the plugin's date text and its length-limited formatter, both reached through
// ProbeHost::In(). Each test makes its own probe, calls the functions under test and finishes with
// Unload_And_Check. The date tests compare pointers as well as text, because the functions hand
// back a shared buffer.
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
  // This pointer stays valid but its text does not: it reads "12-25-2011" here and "8-5-2011"
  // after the next call.
  const char* first = probe.In().Format_Log_Date_For(12, 25, 2011);
  const char* second = probe.In().Format_Log_Date_For(8, 5, 2011);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "8-5-2011");
  const std::string today = log_test::Today_Text();
  const char* now = probe.In().Format_Log_Date();
  EXPECT_EQ(now, first);
  // Unless midnight passed in between.
  if (log_test::Today_Text() == today) {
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
    // The full text with no limit applied. "ab%sz" with 2044 characters gives 2 + 2044 + 1 = 2047
    // and just fits; with 2045 the final z is cut.
    const std::string whole =
        std::string(c.format).replace(std::string(c.format).find("%s"), 2, value);
    char out[2048 + 16];
    // The fill makes an overrun visible: 2047 characters and the terminator use indexes 0 to 2047,
    // so index 2048 must still hold 0xEE.
    std::memset(out, 0xEE, sizeof(out));
    probe.In().Format_String_Text(c.format, value.c_str(), out);
    EXPECT_EQ(std::strlen(out), c.expected_length) << c.format << " " << c.value_length;
    EXPECT_EQ(std::string(out), whole.substr(0, c.expected_length));
    EXPECT_EQ(static_cast<unsigned char>(out[2048]), 0xEE);
  }
  probe.Unload_And_Check();
}

}  // namespace
