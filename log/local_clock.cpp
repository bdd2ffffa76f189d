#include "log/local_clock.h"

#include "platform/platform.h"

namespace {

// What a moment that cannot be converted gives: the zero calendar time.
constexpr platform::CalendarTime UNCONVERTED{1900, 1, 0, 0, 0, 0};

constexpr platform::Moment SECONDS_PER_HOUR = 3600;

platform::CalendarTime Calendar_At(platform::Moment moment) {
  platform::CalendarTime local{};
  if (!platform::Local_Time(moment, local)) return UNCONVERTED;
  return local;
}

// The local hour the clock was last converted in. The zones change their
// offset from UTC, and the date changes, only where a local hour starts, so
// within the hour the time of day is the hour's start plus the seconds since:
// one conversion an hour instead of one per reading. A clock set back before
// the hour, or past its end, converts again.
struct ConvertedHour {
  bool known = false;
  platform::Moment from = 0;       // the first moment of the span
  platform::Moment until = 0;      // the first moment after it
  platform::CalendarTime start{};  // the local time at `from`
};
ConvertedHour hour;

void Convert_Hour_Of(platform::Moment now) {
  platform::CalendarTime local{};
  if (!platform::Local_Time(now, local)) {
    hour.known = false;
    return;
  }
  hour.known = true;
  if (local.minute < 0 || local.minute > 59 || local.second < 0 || local.second > 59) {
    // A leap second (where the system counts one) stands for itself alone.
    hour.from = now;
    hour.until = now + 1;
    hour.start = local;
    return;
  }
  const platform::Moment into = local.minute * 60 + local.second;
  hour.from = now - into;
  hour.until = hour.from + SECONDS_PER_HOUR;
  hour.start = local;
  hour.start.minute = 0;
  hour.start.second = 0;
}

// The local calendar time now. Each call reads the clock.
platform::CalendarTime Local_Now() {
  const platform::Moment now = platform::Clock_Now();
  if (!hour.known || now < hour.from || now >= hour.until) Convert_Hour_Of(now);
  if (!hour.known) return UNCONVERTED;
  platform::CalendarTime local = hour.start;
  const int into = static_cast<int>(now - hour.from);
  local.minute += into / 60;
  local.second += into % 60;
  return local;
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
