// A daily log file's name, kept while the date and the prefix stay the ones it
// was made from: formatted once a day, not once a line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "log/format_string.h"
#include "log/local_clock.h"

class DailyFileName {
 public:
  // "tarlog_<date text>.txt", as Format_String("tarlog_%s.txt", date text)
  // gives it; the date text as Format_Log_Date gives it for this date.
  const char* Server_Log(const LocalDate& date) {
    if (!Made_For(date)) Make_Server_Log(date);
    return name_.text;
  }
  // "<prefix>_<date text>.txt", as Format_String("%s_%s.txt", prefix, date text) gives it.
  const char* Game_Log(const char* prefix, const LocalDate& date);

 private:
  // The date is told by its number alone: one comparison a line.
  bool Made_For(const LocalDate& date) const {
    return date_number_ != 0 && date.number == date_number_;
  }
  void Make_Server_Log(const LocalDate& date);

  FormattedText name_{};
  uint32_t date_number_ = 0;  // the date the name was made for; 0: none
  bool prefix_kept_ = false;  // the prefix it was made from is in prefix_
  char prefix_[FORMAT_BUFFER_SIZE] = {};
};
