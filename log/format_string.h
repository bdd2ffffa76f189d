// printf-style formatting into a text of at most 2047 characters. Every log
// file name and settings path is built here; log lines keep its limit
// (log/log_line.h).
#pragma once

#include <cstdarg>
#include <cstddef>

constexpr size_t FORMAT_BUFFER_SIZE = 2048;

// A formatted text held by value in its own 2048-byte buffer, so two of them
// (a source and a target path) can live side by side. Always NUL-terminated.
struct FormattedText {
  char text[FORMAT_BUFFER_SIZE];
  const char* c_str() const { return text; }
};

// Output longer than 2047 characters is cut to its first 2047; nothing is
// ever written past the buffer.
FormattedText Format_String(const char* format, ...) __attribute__((format(printf, 1, 2)));
FormattedText Format_String_List(const char* format, va_list values);
