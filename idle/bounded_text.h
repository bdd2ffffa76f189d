// Appending printf-style pieces to a fixed buffer. Each piece is formatted
// straight into the room that is left, never from the buffer into itself;
// what does not fit is cut, and the text always stays terminated.
#pragma once

#include <cstddef>

class BoundedText {
 public:
  BoundedText(char* buffer, size_t capacity);

  __attribute__((format(printf, 2, 3))) void Append(const char* format, ...);
  // Appends a text with every control character shown as '?'.
  void Append_Printable(const char* text);

  size_t Length() const { return length_; }

 private:
  char* buffer_;
  size_t capacity_;
  size_t length_ = 0;
};
