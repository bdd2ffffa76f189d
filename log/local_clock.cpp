#include "log/local_clock.h"

namespace {

// What a moment that cannot be converted gives: the zero calendar time.
constexpr platform::CalendarTime UNCONVERTED{1900, 1, 0, 0, 0, 0};

constexpr uint32_t SECONDS_PER_HOUR = 3600;

// Year, month and day side by side in one number: the day in 5 bits, the
// month in 4, the year in the 23 above. A field outside its bits (none a
// system gives) makes 0, the number no date is ever taken to match.
constexpr uint32_t Date_Number(int year, int month, int day) {
  if (static_cast<unsigned>(year) >= (1u << 23) || static_cast<unsigned>(month) > 15 ||
      static_cast<unsigned>(day) > 31) {
    return 0;
  }
  return (static_cast<uint32_t>(year) << 9) | (static_cast<uint32_t>(month) << 5) |
         static_cast<uint32_t>(day);
}

static_assert(local_clock::UNCONVERTED_DATE.number == Date_Number(1900, 1, 0));

LocalDate Date_Of(const platform::CalendarTime& local) {
  return LocalDate{local.month, local.day, local.year,
                   Date_Number(local.year, local.month, local.day)};
}

LocalTime Time_Of(const platform::CalendarTime& local) {
  return LocalTime{local.hour, local.minute, local.second};
}

}  // namespace

namespace local_clock {

ConvertedHour hour{};

bool Convert_Hour_Of(platform::ClockSteps now) {
  const platform::Moment moment = platform::Moment_Of(now);
  platform::CalendarTime local{};
  if (!platform::Local_Time(moment, local)) {
    hour.span = 0;
    return false;
  }
  hour.date = Date_Of(local);
  hour.start = Time_Of(local);
  if (local.minute < 0 || local.minute > 59 || local.second < 0 || local.second > 59) {
    // A leap second (where the system counts one) stands for itself alone.
    hour.from = platform::Steps_Of(moment);
    hour.span = platform::CLOCK_STEPS_PER_SECOND;
    return true;
  }
  const platform::Moment into = local.minute * 60 + local.second;
  hour.from = platform::Steps_Of(moment - into);
  hour.span = uint64_t{SECONDS_PER_HOUR} * platform::CLOCK_STEPS_PER_SECOND;
  hour.start.minute = 0;
  hour.start.second = 0;
  return true;
}

}  // namespace local_clock

void Local_Date_Time_At(int64_t moment, LocalDate& date, LocalTime& time) {
  platform::CalendarTime local{};
  if (!platform::Local_Time(moment, local)) local = UNCONVERTED;
  date = Date_Of(local);
  time = Time_Of(local);
}
