// The local calendar date and time of day, read from the system clock. The log
// writers read it twice per line: the date for the file name, then the time.
// A reading converts the clock to local time only in a local hour it has not
// converted yet (at most once an hour, and again after the clock was set);
// within the hour the time of day is counted on from the hour's start.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct LocalDate {
  int month;  // 1 to 12
  int day;    // 1 to 31
  int year;   // four digits
  // The three fields packed into one number, so that one comparison tells two
  // dates apart: another date gives another number. 0 for a date whose fields
  // the number has no room for (none a system gives): such a date matches no
  // other, itself included.
  uint32_t number;
};

struct LocalTime {
  int hour;  // 0 to 23
  int minute;
  int second;
};

// The date and time of day of one moment (seconds since 1970-01-01 UTC, 64 bits):
// the conversion the two readers below make of the clock's reading. A moment that
// cannot be converted gives month 1, day 0, year 1900 and 00:00:00.
void Local_Date_Time_At(int64_t moment, LocalDate& date, LocalTime& time);

// The readers are defined here, so that a writer's two readings cost no call
// of their own: within the converted hour each is the clock's reading, one
// subtraction and one comparison, and for the time of day a shift and
// multiplications.
namespace local_clock {

// The local hour the clock was last converted in. The zones change their
// offset from UTC, and the date changes, only where a local hour starts, so
// within the hour the time of day is the hour's start plus the seconds since:
// one conversion an hour instead of one per reading. The span is kept in the
// clock's own steps, so that no reading needs a 64-bit division (a call of
// some 60 instructions on a 32-bit processor). A clock set back before the
// hour, or past its end, converts again.
struct ConvertedHour {
  platform::ClockSteps from;  // the first step of the span
  uint64_t span;              // its steps; 0 while no conversion succeeded
  LocalTime start;            // the local time at `from`
  LocalDate date;             // the date all through the span
};
extern ConvertedHour hour;

// Converts the hour of the reading `now`; false when the system cannot.
bool Convert_Hour_Of(platform::ClockSteps now);

// What a reading gives when the clock cannot be converted.
constexpr LocalDate UNCONVERTED_DATE{1, 0, 1900, (1900u << 9) | (1u << 5)};
constexpr LocalTime UNCONVERTED_TIME{0, 0, 0};

// Whether a reading lies in the converted hour, converting it when not: a
// clock set back wraps the subtraction far past the span.
inline bool In_Hour(platform::ClockSteps now) {
  return now - hour.from < hour.span || Convert_Hour_Of(now);
}

// Seconds of a span of an hour at most: 10^7 = 2^7 * 78125, and an hour's
// steps shifted by 7 fit in 32 bits, so a shift and a 32-bit division by a
// constant (a multiplication) do.
inline uint32_t Seconds_Of(uint64_t steps) {
  constexpr uint32_t REST = platform::CLOCK_STEPS_PER_SECOND >> 7;
  static_assert(REST << 7 == platform::CLOCK_STEPS_PER_SECOND);
  static_assert(uint64_t{3600} * platform::CLOCK_STEPS_PER_SECOND >> 7 <= UINT32_MAX);
  return static_cast<uint32_t>(steps >> 7) / REST;
}

}  // namespace local_clock

// The local date now, and the local time of day now: each call reads the
// clock. The date stays as it is until the next reading.
inline const LocalDate& Read_Local_Date() {
  const platform::ClockSteps now = platform::Clock_Steps_Now();
  if (!local_clock::In_Hour(now)) return local_clock::UNCONVERTED_DATE;
  return local_clock::hour.date;
}

inline LocalTime Read_Local_Time() {
  using local_clock::hour;
  const platform::ClockSteps now = platform::Clock_Steps_Now();
  if (!local_clock::In_Hour(now)) return local_clock::UNCONVERTED_TIME;
  const uint32_t seconds = local_clock::Seconds_Of(now - hour.from);
  return LocalTime{hour.start.hour, hour.start.minute + static_cast<int>(seconds / 60),
                   hour.start.second + static_cast<int>(seconds % 60)};
}
