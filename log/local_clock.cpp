#include "log/local_clock.h"

#include <ctime>

namespace {

// The broken-down local time now; all zeros if the clock cannot be converted.
std::tm Local_Now() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  return local != nullptr ? *local : std::tm{};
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
