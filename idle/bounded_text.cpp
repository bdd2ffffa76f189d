#include "idle/bounded_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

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

void BoundedText::Append_Bytes(const char* text, size_t size) {
  if (length_ + 1 >= capacity_) return;
  const size_t room = capacity_ - 1 - length_;
  if (size > room) size = room;
  std::memcpy(buffer_ + length_, text, size);
  length_ += size;
  buffer_[length_] = '\0';
}

void BoundedText::Append_Int(int32_t number) {
  // Digits from the last, in an unsigned magnitude so that the lowest int works too.
  char digits[12];
  size_t count = 0;
  uint32_t magnitude =
      number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) digits[count++] = '-';
  char text[12];
  for (size_t i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
  Append_Bytes(text, count);
}

void BoundedText::Append_Printable(const char* text) {
  for (; *text != '\0' && length_ + 1 < capacity_; ++text) {
    const auto byte = static_cast<unsigned char>(*text);
    buffer_[length_++] = (byte < 0x20 || byte == 0x7F) ? '?' : *text;
  }
  if (capacity_ > 0) buffer_[length_] = '\0';
}
