/*
 * Formats a piece into the room left, then moves at_.
 */
#include "idle/bounded_text.h"

#include <cstdarg>
#include <cstdio>

void BoundedText::Append(const char* format, ...) {
  if (at_ >= end_) return;
  const size_t room = static_cast<size_t>(end_ - at_) + 1;
  va_list arguments;
  va_start(arguments, format);
  const int wanted = std::vsnprintf(at_, room, format, arguments);
  va_end(arguments);
  if (wanted < 0) {
    *at_ = '\0';
    return;
  }
  // vsnprintf returns the uncut length: with room 5 and wanted 9, at_ moves 4, onto the
  // terminator.
  at_ += static_cast<size_t>(wanted) < room ? static_cast<size_t>(wanted) : room - 1;
}
