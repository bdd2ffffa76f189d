// A daily log file's name, kept while the date text and the prefix stay the
// ones it was made from: formatted once a day, not once a line.
#pragma once

#include <cstddef>

#include "log/format_string.h"

class DailyFileName {
 public:
  // "tarlog_<date>.txt", as Format_String("tarlog_%s.txt", date) gives it.
  const char* Server_Log(const char* date);
  // "<prefix>_<date>.txt", as Format_String("%s_%s.txt", prefix, date) gives it.
  const char* Game_Log(const char* prefix, const char* date);

 private:
  bool Made_From(const char* prefix, const char* date) const;
  void Remember(const char* prefix, const char* date);

  FormattedText name_{};
  bool made_ = false;
  char prefix_[FORMAT_BUFFER_SIZE] = {};
  char date_[40] = {};
};
