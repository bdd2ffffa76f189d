#include "log/local_clock.h"

#include "platform/platform.h"

namespace {

// What a moment that cannot be converted gives: the zero calendar time.
constexpr platform::CalendarTime UNCONVERTED{1900, 1, 0, 0, 0, 0};

platform::CalendarTime Calendar_At(platform::Moment moment) {
  platform::CalendarTime local{};
  if (!platform::Local_Time(moment, local)) return UNCONVERTED;
  return local;
}

// The local calendar time now. Each call reads the clock. Converting a reading
// to local time is the costly part, so the conversion of the last second read
// is kept: every reading within that second gives the same calendar time anyway.
platform::CalendarTime Local_Now() {
  static bool converted_once = false;
  static platform::Moment converted_second = 0;
  static platform::CalendarTime converted{};
  const platform::Moment now = platform::Clock_Now();
  if (!converted_once || now != converted_second) {
    platform::CalendarTime local{};
    if (!platform::Local_Time(now, local)) return UNCONVERTED;
    converted = local;
    converted_second = now;
    converted_once = true;
  }
  return converted;
}

LocalDate Date_Of(const platform::CalendarTime& local) {
  return LocalDate{local.month, local.day, local.year};
}

LocalTime Time_Of(const platform::CalendarTime& local) {
  return LocalTime{local.hour, local.minute, local.second};
}

}  // namespace

LocalDate Read_Local_Date() { return Date_Of(Local_Now()); }

LocalTime Read_Local_Time() { return Time_Of(Local_Now()); }

void Local_Date_Time_At(int64_t moment, LocalDate& date, LocalTime& time) {
  const platform::CalendarTime local = Calendar_At(moment);
  date = Date_Of(local);
  time = Time_Of(local);
}
