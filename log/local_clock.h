// The local calendar date and time of day, read from the system clock. The log
// writers read it twice per line: the date for the file name, then the time.
// A reading converts the clock to local time only in a local hour it has not
// converted yet (at most once an hour, and again after the clock was set);
// within the hour the time of day is counted on from the hour's start.
#pragma once

#include <cstdint>

struct LocalDate {
  int month;  // 1 to 12
  int day;    // 1 to 31
  int year;   // four digits
  // The three fields packed into one number, so that one comparison tells two
  // dates apart: another date gives another number. 0 for a date whose month
  // or day the number has no room for (none a system gives): such a date
  // matches no other, itself included.
  uint32_t number;
};

struct LocalTime {
  int hour;  // 0 to 23
  int minute;
  int second;
};

LocalDate Read_Local_Date();
LocalTime Read_Local_Time();

// The date and time of day of one moment (seconds since 1970-01-01 UTC, 64 bits):
// the conversion both readers above make of the clock's reading. A moment that
// cannot be converted gives month 1, day 0, year 1900 and 00:00:00.
void Local_Date_Time_At(int64_t moment, LocalDate& date, LocalTime& time);
