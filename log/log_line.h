// A time-stamped log line and its newline, composed in one buffer so that
// the file gets it in one write.
#pragma once

#include <cstddef>

#include "log/format_string.h"
#include "log/local_clock.h"

// The longest line before its newline: what Format_String keeps.
constexpr size_t LOG_LINE_LIMIT = FORMAT_BUFFER_SIZE - 1;

struct LogLine {
  char text[LOG_LINE_LIMIT + 2];  // the line, its newline and a NUL
  size_t length;                  // newline included
};

// A text of a line and its length in characters. A null text stands for
// "(null)", as the C runtimes' formatters show one.
struct LogText {
  const char* text;
  size_t length;
};

// A zero-terminated text and its length (no more than a line can hold).
LogText Log_Text_Of(const char* text);

// "[hh:mm:ss]" and then each text after one blank: the same characters as
// Format_String("[%02d:%02d:%02d] %s", ...) or "... %s %s" gives for texts of
// these lengths, cut to 2047 in the same way, followed by a newline. The
// texts are copied as they are; none of them is read as a format.
void Compose_Log_Line(LogLine& line, const LocalTime& time, const LogText* texts, size_t count);
