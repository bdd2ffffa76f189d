#include "log/daily_file_name.h"

#include <cstring>

#include "log/log_date.h"

namespace {

// Copies text into a buffer of `size` bytes; false when it does not fit whole.
bool Copy_Whole(char* to, size_t size, const char* text) {
  const size_t length = std::strlen(text);
  if (length >= size) return false;
  std::memcpy(to, text, length + 1);
  return true;
}

const char* Date_Text_Of(const LocalDate& date) {
  return Format_Log_Date_For(date.month, date.day, date.year);
}

}  // namespace

void DailyFileName::Make_Server_Log(const LocalDate& date) {
  name_ = Format_String("tarlog_%s.txt", Date_Text_Of(date));
  date_number_ = date.number;
}

// A prefix too long for the copy is never taken as the same again.
const char* DailyFileName::Game_Log(const char* prefix, const LocalDate& date) {
  if (!Made_For(date) || !prefix_kept_ || std::strcmp(prefix, prefix_) != 0) {
    name_ = Format_String("%s_%s.txt", prefix, Date_Text_Of(date));
    date_number_ = date.number;
    prefix_kept_ = Copy_Whole(prefix_, sizeof(prefix_), prefix);
  }
  return name_.text;
}
