#include "log/log_line.h"

#include <cstdio>
#include <cstring>

namespace {

bool Two_Digits(int value) { return value >= 0 && value <= 99; }

void Put_Two_Digits(char* out, int value) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
}

// The time stamp, as "[%02d:%02d:%02d]" writes it; its length.
size_t Put_Time_Stamp(char* out, size_t room, const LocalTime& time) {
  if (Two_Digits(time.hour) && Two_Digits(time.minute) && Two_Digits(time.second)) {
    out[0] = '[';
    Put_Two_Digits(out + 1, time.hour);
    out[3] = ':';
    Put_Two_Digits(out + 4, time.minute);
    out[6] = ':';
    Put_Two_Digits(out + 7, time.second);
    out[9] = ']';
    return 10;
  }
  // A clock field outside 0 to 99 takes more digits or a sign: the formatter's own.
  const int written =
      std::snprintf(out, room, "[%02d:%02d:%02d]", time.hour, time.minute, time.second);
  if (written < 0) return 0;
  return static_cast<size_t>(written) < room ? static_cast<size_t>(written) : room - 1;
}

}  // namespace

void Compose_Log_Line(LogLine& line, const LocalTime& time, const char* const* texts,
                      size_t count) {
  size_t length = Put_Time_Stamp(line.text, LOG_LINE_LIMIT + 1, time);
  for (size_t i = 0; i < count && length < LOG_LINE_LIMIT; ++i) {
    line.text[length++] = ' ';
    // As the C runtimes' formatters show a null text.
    const char* text = texts[i] != nullptr ? texts[i] : "(null)";
    const size_t room = LOG_LINE_LIMIT - length;
    const void* end = std::memchr(text, '\0', room);
    const size_t size =
        end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text) : room;
    std::memcpy(line.text + length, text, size);
    length += size;
  }
  line.text[length++] = '\n';
  line.text[length] = '\0';
  line.length = length;
}
