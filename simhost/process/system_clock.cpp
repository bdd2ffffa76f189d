/*
 * Converts between UTC dates and moments (seconds since 1970-01-01 UTC), and from moments to
 * Windows file times. Both directions go through a day count, with years starting in March so that
 * a leap day comes last. Only Local_In_Test_Zone touches shared state, the PlatformControl in
 * StandIn().
 */
#include "simhost/process/system_clock.h"

#include "simhost/stand_in_state.h"

namespace simhost {

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr int64_t FILE_TIME_STEPS_PER_SECOND = 10000000;
constexpr int64_t FILE_TIME_SECONDS_BEFORE_1970 = 11644473600;

// Back from days since 1970-01-01 to the date, by eras of 400 years.
void Date_Of(int64_t days, CivilTime& civil) {
  // Moves day 0 to 0000-03-01; 146097 is the number of days in 400 years.
  const int64_t shifted = days + 719468;
  const int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const int64_t day_of_era = shifted - era * 146097;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t month_index = (5 * day_of_year + 2) / 153;
  civil.day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
  civil.month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
  civil.year = static_cast<int>(year_of_era + era * 400 + (civil.month <= 2 ? 1 : 0));
  // 1970-01-01 was a Thursday.
  civil.day_of_week = static_cast<int>(((days % 7) + 11) % 7);
}

}  // namespace

int64_t Days_Of(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  // March counts as month 0 and February as 11; for April, (153 * 1 + 2) / 5 gives March's 31
  // days.
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

int64_t Moment_Of(const CivilTime& civil) {
  return Days_Of(civil.year, civil.month, civil.day) * SECONDS_PER_DAY + civil.hour * 3600 +
         civil.minute * 60 + civil.second;
}

CivilTime Civil_Of(int64_t moment) {
  int64_t days = moment / SECONDS_PER_DAY;
  int64_t seconds = moment % SECONDS_PER_DAY;
  // Division truncates towards zero, so moment -1 needs this to become 23:59:59 of day -1.
  if (seconds < 0) {
    seconds += SECONDS_PER_DAY;
    --days;
  }
  CivilTime civil{};
  Date_Of(days, civil);
  civil.hour = static_cast<int>(seconds / 3600);
  civil.minute = static_cast<int>(seconds / 60 % 60);
  civil.second = static_cast<int>(seconds % 60);
  return civil;
}

uint64_t File_Time_Of(int64_t moment) {
  return static_cast<uint64_t>(moment + FILE_TIME_SECONDS_BEFORE_1970) *
         static_cast<uint64_t>(FILE_TIME_STEPS_PER_SECOND);
}

bool Local_In_Test_Zone(const CivilTime& universal, CivilTime& local) {
  PlatformControl& control = StandIn().platform;
  // Counted before the zone check, so conversions left to the system count too.
  ++control.local_time_conversions;
  if (!control.zone) return false;
  const TestZone& zone = *control.zone;
  const int64_t moment = Moment_Of(universal);
  const bool daylight = moment >= zone.daylight_from && moment < zone.daylight_until;
  local = Civil_Of(moment + (daylight ? zone.daylight_offset : zone.standard_offset));
  local.milliseconds = universal.milliseconds;
  return true;
}

}  // namespace simhost
