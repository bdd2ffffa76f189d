// Appending printf-style pieces to a fixed buffer. Each piece is formatted
// straight into the room that is left, never from the buffer into itself;
// what does not fit is cut, and the text always stays terminated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class BoundedText {
 public:
  BoundedText(char* buffer, size_t capacity);

  __attribute__((format(printf, 2, 3))) void Append(const char* format, ...);
  // The same as Append("%s", text) and Append("%d", number), without the
  // formatter: the report's fixed words and counts need none. Inline, so the
  // length of a fixed word is known where it is appended.
  void Append_Text(const char* text) { Append_Bytes(text, std::strlen(text)); }
  void Append_Int(int32_t number);
  // Appends a text with every control character shown as '?'.
  void Append_Printable(const char* text);

  size_t Length() const { return length_; }

 private:
  void Append_Bytes(const char* text, size_t size);

  char* buffer_;
  size_t capacity_;
  size_t length_ = 0;
};
