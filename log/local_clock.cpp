#include "log/local_clock.h"

#include <ctime>

#include "platform/platform.h"

namespace {

// The broken-down local time now; all zeros if the clock cannot be converted.
// Each call reads the clock. Converting a reading to local time is the costly
// part, so the conversion of the last second read is kept: every reading within
// that second gives the same broken-down time anyway.
std::tm Local_Now() {
  static std::time_t converted_second = static_cast<std::time_t>(-1);
  static std::tm converted{};
  const std::time_t now = std::time(nullptr);
  if (now != converted_second || now == static_cast<std::time_t>(-1)) {
    std::tm local{};
    if (!platform::Local_Time(now, local)) return std::tm{};
    converted = local;
    converted_second = now;
  }
  return converted;
}

}  // namespace

LocalDate Read_Local_Date() {
  const std::tm now = Local_Now();
  return LocalDate{now.tm_mon + 1, now.tm_mday, now.tm_year + 1900};
}

LocalTime Read_Local_Time() {
  const std::tm now = Local_Now();
  return LocalTime{now.tm_hour, now.tm_min, now.tm_sec};
}
