#include "log/log_date.h"

#include <cstdio>

#include "log/local_clock.h"

namespace {
// Room for any three ints and two hyphens.
char log_date_text[40];
}  // namespace

const char* Format_Log_Date_For(int month, int day, int year) {
  // The text of the day the buffer already holds needs no formatting again.
  static int formatted_month = 0, formatted_day = 0, formatted_year = 0;
  if (month == formatted_month && day == formatted_day && year == formatted_year) {
    return log_date_text;
  }
  // Two-digit days take the padded form and one-digit days the plain one;
  // both give the same text, with no leading zero on the day.
  const char* format = day >= 10 ? "%d-%02d-%04d" : "%d-%d-%04d";
  std::snprintf(log_date_text, sizeof(log_date_text), format, month, day, year);
  formatted_month = month;
  formatted_day = day;
  formatted_year = year;
  return log_date_text;
}

const char* Format_Log_Date() {
  const LocalDate today = Read_Local_Date();
  return Format_Log_Date_For(today.month, today.day, today.year);
}
