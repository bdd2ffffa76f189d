#include "log/daily_file_name.h"

#include <cstring>

namespace {

// Copies text into a buffer of `size` bytes; false when it does not fit whole.
bool Copy_Whole(char* to, size_t size, const char* text) {
  const size_t length = std::strlen(text);
  if (length >= size) return false;
  std::memcpy(to, text, length + 1);
  return true;
}

}  // namespace

bool DailyFileName::Made_From(const char* prefix, const char* date) const {
  return made_ && std::strcmp(prefix, prefix_) == 0 && std::strcmp(date, date_) == 0;
}

// A prefix or date too long for the copy is never taken as the same again.
void DailyFileName::Remember(const char* prefix, const char* date) {
  made_ = Copy_Whole(prefix_, sizeof(prefix_), prefix) && Copy_Whole(date_, sizeof(date_), date);
}

const char* DailyFileName::Server_Log(const char* date) {
  if (!Made_From("", date)) {
    name_ = Format_String("tarlog_%s.txt", date);
    Remember("", date);
  }
  return name_.text;
}

const char* DailyFileName::Game_Log(const char* prefix, const char* date) {
  if (!Made_From(prefix, date)) {
    name_ = Format_String("%s_%s.txt", prefix, date);
    Remember(prefix, date);
  }
  return name_.text;
}
