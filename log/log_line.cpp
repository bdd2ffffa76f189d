#include "log/log_line.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char NULL_TEXT[] = "(null)";

// "00" to "99" side by side: a two-digit field is one copy of two bytes from
// here instead of a division by 10 and two additions.
struct DigitPairs {
  char digits[200];
  constexpr DigitPairs() : digits{} {
    for (int value = 0; value < 100; ++value) {
      digits[2 * value] = static_cast<char>('0' + value / 10);
      digits[2 * value + 1] = static_cast<char>('0' + value % 10);
    }
  }
};
constexpr DigitPairs DIGIT_PAIRS{};

void Put_Two_Digits(char* out, int value) { std::memcpy(out, &DIGIT_PAIRS.digits[2 * value], 2); }

constexpr size_t TIME_STAMP_LENGTH = 10;

// The time stamp, as "[%02d:%02d:%02d]" writes it; its length.
size_t Put_Time_Stamp(char* out, size_t room, const LocalTime& time) {
  // Each field lies in 0 to 99 when the three together, as unsigned bits,
  // stay below 100; every time of day does (its fields stay below 64).
  if ((static_cast<unsigned>(time.hour) | static_cast<unsigned>(time.minute) |
       static_cast<unsigned>(time.second)) < 100) {
    out[0] = '[';
    Put_Two_Digits(out + 1, time.hour);
    out[3] = ':';
    Put_Two_Digits(out + 4, time.minute);
    out[6] = ':';
    Put_Two_Digits(out + 7, time.second);
    out[9] = ']';
    return TIME_STAMP_LENGTH;
  }
  // A field outside 0 to 99 takes more digits or a sign: the formatter's own.
  const int written =
      std::snprintf(out, room, "[%02d:%02d:%02d]", time.hour, time.minute, time.second);
  if (written < 0) return 0;
  return static_cast<size_t>(written) < room ? static_cast<size_t>(written) : room - 1;
}

}  // namespace

LogText Log_Text_Of(const char* text) {
  if (text == nullptr) return LogText{nullptr, 0};
  const size_t length = std::strlen(text);
  return LogText{text, length < LOG_LINE_LIMIT ? length : LOG_LINE_LIMIT};
}

void Compose_Log_Line(LogLine& line, const LocalTime& time, const LogText* texts, size_t count) {
  size_t length = Put_Time_Stamp(line.text, LOG_LINE_LIMIT + 1, time);
  for (size_t i = 0; i < count && length < LOG_LINE_LIMIT; ++i) {
    line.text[length++] = ' ';
    const LogText piece =
        texts[i].text != nullptr ? texts[i] : LogText{NULL_TEXT, sizeof(NULL_TEXT) - 1};
    const size_t room = LOG_LINE_LIMIT - length;
    const size_t size = piece.length < room ? piece.length : room;
    std::memcpy(line.text + length, piece.text, size);
    length += size;
  }
  line.text[length++] = '\n';
  line.text[length] = '\0';
  line.length = length;
}
