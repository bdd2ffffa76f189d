#include "idle/bounded_text.h"

#include <cstdarg>
#include <cstdio>

BoundedText::BoundedText(char* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {
  if (capacity_ > 0) buffer_[0] = '\0';
}

void BoundedText::Append(const char* format, ...) {
  if (length_ + 1 >= capacity_) return;
  const size_t room = capacity_ - length_;
  va_list arguments;
  va_start(arguments, format);
  const int wanted = std::vsnprintf(buffer_ + length_, room, format, arguments);
  va_end(arguments);
  if (wanted < 0) {
    buffer_[length_] = '\0';
    return;
  }
  length_ += static_cast<size_t>(wanted) < room ? static_cast<size_t>(wanted) : room - 1;
}

void BoundedText::Append_Printable(const char* text) {
  for (; *text != '\0' && length_ + 1 < capacity_; ++text) {
    const auto byte = static_cast<unsigned char>(*text);
    buffer_[length_++] = (byte < 0x20 || byte == 0x7F) ? '?' : *text;
  }
  if (capacity_ > 0) buffer_[length_] = '\0';
}
