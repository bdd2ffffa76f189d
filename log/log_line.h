// A time-stamped log line and its newline, composed as the pieces that the
// file gets in one write: the stamp is made here, the texts are not copied.
#pragma once

#include <cstddef>

#include "log/decimal_digits.h"
#include "log/format_string.h"
#include "log/local_clock.h"
#include "platform/platform.h"

// The longest line before its newline: what Format_String keeps.
constexpr size_t LOG_LINE_LIMIT = FORMAT_BUFFER_SIZE - 1;

// A text of a line (never null) and its length in characters.
struct LogText {
  const char* text;
  size_t length;
};

// A zero-terminated text and its length (no more than a line can hold); a
// null text stands for "(null)", as the C runtimes' formatters show one.
LogText Log_Text_Of(const char* text);

// The most texts a line carries: a header and a message.
constexpr size_t LOG_LINE_TEXTS = 2;

struct LogLine {
  // "[hh:mm:ss] ", or what the formatter makes of fields beyond two digits.
  char stamp[48];
  // The stamp, each text (a blank before each one after the first), the newline.
  platform::LinePiece pieces[2 * LOG_LINE_TEXTS + 1];
  size_t count;   // of pieces
  size_t length;  // of all of them, newline included
};
static_assert(sizeof(LogLine::pieces) / sizeof(LogLine::pieces[0]) <= platform::APPEND_LINE_PIECES);

// "[hh:mm:ss]" and then each text after one blank: the same characters as
// Format_String("[%02d:%02d:%02d] %s", ...) or "... %s %s" gives for texts of
// these lengths, cut to 2047 in the same way, followed by a newline. The
// texts are taken as they are, none of them read as a format; they must stay
// in place until the line is written. At most LOG_LINE_TEXTS texts count.
void Compose_Log_Line(LogLine& line, const LocalTime& time, const LogText* texts, size_t count);

// The same for one text, the server log's. Defined below, so that its line
// costs no loop and no call.
inline void Compose_Log_Line(LogLine& line, const LocalTime& time, const LogText& text);

namespace log_line {

inline constexpr char BLANK[] = " ";
inline constexpr char NEWLINE[] = "\n";

// A two-digit field is one copy of two bytes from the table of pairs instead
// of a division by 10 and two additions.
inline void Put_Two_Digits(char* out, int value) {
  decimal_digits::Put_Pair(out, static_cast<uint32_t>(value));
}

// The stamp and its blank as "[%02d:%02d:%02d] " writes them, for any fields;
// their length.
size_t Put_Formatted_Time_Stamp(char (&out)[sizeof(LogLine::stamp)], const LocalTime& time);

// The same, written here when each field has two digits.
inline size_t Put_Time_Stamp(char (&out)[sizeof(LogLine::stamp)], const LocalTime& time) {
  // Each field lies in 0 to 99 when the three together, as unsigned bits,
  // stay below 100; every time of day does (its fields stay below 64).
  if ((static_cast<unsigned>(time.hour) | static_cast<unsigned>(time.minute) |
       static_cast<unsigned>(time.second)) >= 100) {
    return Put_Formatted_Time_Stamp(out, time);
  }
  out[0] = '[';
  Put_Two_Digits(out + 1, time.hour);
  out[3] = ':';
  Put_Two_Digits(out + 4, time.minute);
  out[6] = ':';
  Put_Two_Digits(out + 7, time.second);
  out[9] = ']';
  out[10] = ' ';
  return 11;
}

// The most of a text's length that fits in a line already this long.
inline size_t Fitting(size_t length, size_t line_length) {
  const size_t room = LOG_LINE_LIMIT - line_length;
  return length < room ? length : room;
}

}  // namespace log_line

inline void Compose_Log_Line(LogLine& line, const LocalTime& time, const LogText& text) {
  // Composed in locals and stored once: the stamp's formatter, where it runs,
  // could otherwise be taken to change the line's counts.
  const size_t stamp = log_line::Put_Time_Stamp(line.stamp, time);
  // The stamp and its blank are far below the limit: the text has room.
  const size_t length = log_line::Fitting(text.length, stamp);
  line.pieces[0] = platform::LinePiece{line.stamp, stamp};
  line.pieces[1] = platform::LinePiece{text.text, length};
  line.pieces[2] = platform::LinePiece{log_line::NEWLINE, 1};
  line.count = 3;
  line.length = stamp + length + 1;
}
