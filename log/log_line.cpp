#include "log/log_line.h"

#include <cstdio>
#include <cstring>

namespace log_line {

size_t Put_Formatted_Time_Stamp(char (&out)[sizeof(LogLine::stamp)], const LocalTime& time) {
  // Three ints of any value and four marks fit the buffer.
  const int written =
      std::snprintf(out, sizeof(out), "[%02d:%02d:%02d] ", time.hour, time.minute, time.second);
  if (written > 0) return static_cast<size_t>(written);
  out[0] = ' ';  // a formatter that fails gives no stamp: the blank stays
  return 1;
}

}  // namespace log_line

LogText Log_Text_Of(const char* text) {
  static constexpr char NULL_TEXT[] = "(null)";
  if (text == nullptr) return LogText{NULL_TEXT, sizeof(NULL_TEXT) - 1};
  const size_t length = std::strlen(text);
  return LogText{text, length < LOG_LINE_LIMIT ? length : LOG_LINE_LIMIT};
}

namespace {

void Add_Piece(LogLine& line, const char* bytes, size_t length) {
  line.pieces[line.count++] = platform::LinePiece{bytes, length};
  line.length += length;
}

}  // namespace

void Compose_Log_Line(LogLine& line, const LocalTime& time, const LogText* texts, size_t count) {
  line.count = 0;
  line.length = 0;
  // The stamp carries the first text's blank.
  const size_t stamp = log_line::Put_Time_Stamp(line.stamp, time);
  Add_Piece(line, line.stamp, count > 0 ? stamp : stamp - 1);
  for (size_t i = 0; i < count && i < LOG_LINE_TEXTS && line.length < LOG_LINE_LIMIT; ++i) {
    if (i > 0) Add_Piece(line, log_line::BLANK, 1);
    Add_Piece(line, texts[i].text, log_line::Fitting(texts[i].length, line.length));
  }
  Add_Piece(line, log_line::NEWLINE, 1);
}
