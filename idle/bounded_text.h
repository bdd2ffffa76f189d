// Appending pieces to a fixed buffer. Each piece is formatted straight into
// the room that is left, never from the buffer into itself; what does not
// fit is cut, and the text always stays terminated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class BoundedText {
 public:
  template <size_t N>
  explicit BoundedText(char (&buffer)[N]) : at_(buffer), end_(buffer + N - 1) {
    static_assert(N > 0, "the buffer holds at least its terminator");
    *at_ = '\0';
  }

  __attribute__((format(printf, 2, 3))) void Append(const char* format, ...);

  // The same as Append("%s", text) and Append("%d", number), without the
  // formatter: the report's fixed words and counts need none. A fixed word's
  // length is known where it is appended.
  template <size_t N>
  void Append_Word(const char (&word)[N]) {
    Append_Bytes(word, N - 1);
  }
  // Other texts byte by byte: a report's are a few characters each.
  void Append_Text(const char* text) {
    char* at = at_;
    while (*text != '\0' && at < end_) *at++ = *text++;
    at_ = at;
    Terminate();
  }
  // A text that may run to hundreds of characters (a page text): measured,
  // then copied at once up to the room left.
  void Append_Long_Text(const char* text) { Append_Bytes(text, std::strlen(text)); }
  // The first `length` bytes of a text that holds at least that many.
  void Append_Part(const char* text, size_t length) { Append_Bytes(text, length); }
  void Append_Int(int32_t number) {
    // Digits from the last, in an unsigned magnitude so that the lowest int works too.
    char digits[11];
    char* first = digits + sizeof(digits);
    uint32_t magnitude =
        number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
    do {
      *--first = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0 && at_ < end_) *at_++ = '-';
    while (first < digits + sizeof(digits) && at_ < end_) *at_++ = *first++;
    Terminate();
  }
  // Appends a text with every control character shown as '?'.
  void Append_Printable(const char* text) {
    for (; *text != '\0' && at_ < end_; ++text) {
      const auto byte = static_cast<unsigned char>(*text);
      *at_++ = (byte < 0x20 || byte == 0x7F) ? '?' : *text;
    }
    Terminate();
  }

 private:
  void Append_Bytes(const char* bytes, size_t size) {
    const auto room = static_cast<size_t>(end_ - at_);
    if (size <= room) {
      std::memcpy(at_, bytes, size);
      at_ += size;
    } else {
      std::memcpy(at_, bytes, room);
      at_ = end_;
    }
    Terminate();
  }
  void Terminate() { *at_ = '\0'; }

  char* at_;   // the terminator's place; never past end_
  char* end_;  // the last byte, kept for the terminator
};
