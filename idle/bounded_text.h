// Appending pieces to a fixed buffer. Each piece is formatted straight into
// the room that is left, never from the buffer into itself; what does not
// fit is cut, and the text always stays terminated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "log/decimal_digits.h"

// A run of pieces appended with no look at the room: for pieces whose
// longest form the caller has compared with BoundedText::Room() once, up
// front (the report's pieces after the name, in the usual case). A fixed word
// is then stored as its known bytes, and no terminator is written between
// pieces. BoundedText::Unchecked_Run starts the run and End_Run ends it.
class RoomyText {
 public:
  template <size_t N>
  void Append_Word(const char (&word)[N]) {
    std::memcpy(at_, word, N - 1);
    at_ += N - 1;
  }
  void Append_Part(const char* text, size_t length) {
    std::memcpy(at_, text, length);
    at_ += length;
  }
  // Inlined, as the digits are (decimal_digits.h).
  __attribute__((always_inline)) void Append_Int(int32_t number) {
    at_ = Put_Decimal_Int(at_, number);
  }

 private:
  friend class BoundedText;
  explicit RoomyText(char* at) : at_(at) {}
  char* at_;
};

// How a text's byte is shown: a control character (below 0x20, and 0x7F) as
// '?', any other byte as itself; the terminator stays 0.
inline constexpr auto SHOWN_BYTES = [] {
  std::array<char, 256> shown{};
  for (size_t byte = 1; byte < shown.size(); ++byte) {
    shown[byte] = byte < 0x20 || byte == 0x7F ? '?' : static_cast<char>(byte);
  }
  return shown;
}();

class BoundedText {
 public:
  template <size_t N>
  explicit BoundedText(char (&buffer)[N]) : begin_(buffer), at_(buffer), end_(buffer + N - 1) {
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
    // Where the room holds the longest int, any int fits: one look at the
    // room for the whole number. Nearer the end the number is cut.
    if (Room() < LONGEST_DECIMAL_INT) return Append_Cut_Int(number);
    at_ = Put_Decimal_Int(at_, number);
    Terminate();
  }
  // Appends a text with every control character shown as '?'. Each byte is
  // looked up in SHOWN_BYTES, which also marks the text's end.
  void Append_Printable(const char* text) {
    const size_t room = Room();
    size_t length = 0;
    for (; length < room; ++length) {
      const char shown = SHOWN_BYTES[static_cast<unsigned char>(text[length])];
      if (shown == '\0') break;
      at_[length] = shown;
    }
    at_ += length;
    Terminate();
  }

  // The characters appended so far, and how many more fit.
  size_t Length() const { return static_cast<size_t>(at_ - begin_); }
  size_t Room() const { return static_cast<size_t>(end_ - at_); }

  // Pieces of at most Room() characters in all, appended unchecked from the
  // end of this text; End_Run takes the text on from where they end.
  RoomyText Unchecked_Run() const { return RoomyText(at_); }
  void End_Run(const RoomyText& run) {
    at_ = run.at_;
    Terminate();
  }

 private:
  void Append_Bytes(const char* bytes, size_t size) {
    const size_t room = Room();
    if (size <= room) {
      std::memcpy(at_, bytes, size);
      at_ += size;
    } else {
      std::memcpy(at_, bytes, room);
      at_ = end_;
    }
    Terminate();
  }
  // A number cut to the room left.
  void Append_Cut_Int(int32_t number);
  void Terminate() { *at_ = '\0'; }

  char* begin_;
  char* at_;   // the terminator's place; never past end_
  char* end_;  // the last byte, kept for the terminator
};
