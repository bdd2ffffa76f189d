// The calendar arithmetic behind the system clock and zone the stand-in hands
// the module (PlatformControl::clock and ::zone): moments and UTC calendar
// times, and a test's zone.
#pragma once

#include <cstdint>

namespace simhost {

// A calendar time as the system's calls hand it over (SYSTEMTIME's fields).
struct CivilTime {
  int year;
  int month;        // 1 to 12
  int day_of_week;  // 0 Sunday to 6 Saturday
  int day;          // 1 to 31
  int hour;
  int minute;
  int second;
  int milliseconds;
};

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (month
// 1 to 12), by eras of 400 years.
int64_t Days_Of(int64_t year, int64_t month, int64_t day);

// Seconds since 1970-01-01 UTC of a calendar time, and back.
int64_t Moment_Of(const CivilTime& civil);
CivilTime Civil_Of(int64_t moment);

// The 100-nanosecond steps since 1601-01-01 UTC (FILETIME) of a moment.
uint64_t File_Time_Of(int64_t moment);

// The local time of a UTC calendar time in the zone a test set; false when no
// test zone is set (the system's own conversion applies). Counts the call.
bool Local_In_Test_Zone(const CivilTime& universal, CivilTime& local);

}  // namespace simhost
