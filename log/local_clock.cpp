#include "log/local_clock.h"

#include "platform/platform.h"

namespace {

// What a moment that cannot be converted gives: the zero calendar time.
constexpr platform::CalendarTime UNCONVERTED{1900, 1, 0, 0, 0, 0};

constexpr uint32_t SECONDS_PER_HOUR = 3600;

// Year, month and day side by side in one number: the day in 5 bits, the
// month in 4, the year in the 23 above. A field outside its bits (none a
// system gives) makes 0, the number no date is ever taken to match.
uint32_t Date_Number(int year, int month, int day) {
  if (static_cast<unsigned>(year) >= (1u << 23) || static_cast<unsigned>(month) > 15 ||
      static_cast<unsigned>(day) > 31) {
    return 0;
  }
  return (static_cast<uint32_t>(year) << 9) | (static_cast<uint32_t>(month) << 5) |
         static_cast<uint32_t>(day);
}

LocalDate Date_Of(const platform::CalendarTime& local) {
  return LocalDate{local.month, local.day, local.year,
                   Date_Number(local.year, local.month, local.day)};
}

// The local hour the clock was last converted in. The zones change their
// offset from UTC, and the date changes, only where a local hour starts, so
// within the hour the time of day is the hour's start plus the seconds since:
// one conversion an hour instead of one per reading. The span is kept in the
// clock's own steps: a reading is placed in it by one subtraction and one
// comparison, and its seconds into the hour come out of 32-bit arithmetic,
// with no 64-bit division (a call of some 60 instructions on a 32-bit
// processor) per reading. A clock set back before the hour, or past its end,
// converts again.
struct ConvertedHour {
  platform::ClockSteps from = 0;   // the first step of the span
  uint64_t span = 0;               // its steps; 0 until a conversion succeeds
  platform::CalendarTime start{};  // the local time at `from`
  LocalDate date{};                // the date all through the span
};
ConvertedHour hour;

// Converts the hour of the reading `now`; false when the system cannot.
bool Convert_Hour_Of(platform::ClockSteps now) {
  const platform::Moment moment = platform::Moment_Of(now);
  platform::CalendarTime local{};
  if (!platform::Local_Time(moment, local)) {
    hour.span = 0;
    return false;
  }
  hour.date = Date_Of(local);
  if (local.minute < 0 || local.minute > 59 || local.second < 0 || local.second > 59) {
    // A leap second (where the system counts one) stands for itself alone.
    hour.from = platform::Steps_Of(moment);
    hour.span = platform::CLOCK_STEPS_PER_SECOND;
    hour.start = local;
    return true;
  }
  const platform::Moment into = local.minute * 60 + local.second;
  hour.from = platform::Steps_Of(moment - into);
  hour.span = static_cast<uint64_t>(SECONDS_PER_HOUR) * platform::CLOCK_STEPS_PER_SECOND;
  hour.start = local;
  hour.start.minute = 0;
  hour.start.second = 0;
  return true;
}

// Whether a reading lies in the converted hour: one subtraction and one
// comparison (a clock set back wraps far past the span).
bool In_Converted_Hour(platform::ClockSteps now) { return now - hour.from < hour.span; }

// Seconds of a span shorter than an hour: 10^7 = 2^7 * 78125, and an hour's
// steps shifted by 7 fit in 32 bits, so a shift and a 32-bit division by a
// constant (a multiplication) do.
uint32_t Seconds_Of(uint64_t steps) {
  constexpr uint32_t REST = platform::CLOCK_STEPS_PER_SECOND >> 7;
  static_assert(REST << 7 == platform::CLOCK_STEPS_PER_SECOND);
  static_assert(uint64_t{SECONDS_PER_HOUR} * platform::CLOCK_STEPS_PER_SECOND >> 7 <= UINT32_MAX);
  return static_cast<uint32_t>(steps >> 7) / REST;
}

}  // namespace

// Both readers convert a reading outside the converted hour; the conversion
// is out of their way, called from the two of them.
LocalDate Read_Local_Date() {
  const platform::ClockSteps now = platform::Clock_Steps_Now();
  if (!In_Converted_Hour(now) && !Convert_Hour_Of(now)) return Date_Of(UNCONVERTED);
  return hour.date;
}

LocalTime Read_Local_Time() {
  const platform::ClockSteps now = platform::Clock_Steps_Now();
  if (!In_Converted_Hour(now) && !Convert_Hour_Of(now)) return LocalTime{0, 0, 0};
  const uint32_t seconds = Seconds_Of(now - hour.from);
  return LocalTime{hour.start.hour, hour.start.minute + static_cast<int>(seconds / 60),
                   hour.start.second + static_cast<int>(seconds % 60)};
}

void Local_Date_Time_At(int64_t moment, LocalDate& date, LocalTime& time) {
  platform::CalendarTime local{};
  if (!platform::Local_Time(moment, local)) local = UNCONVERTED;
  date = Date_Of(local);
  time = LocalTime{local.hour, local.minute, local.second};
}
