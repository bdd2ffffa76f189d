/*
 * Converts the host's 16-bit text to UTF-8, either into a caller's buffer or into a new host
 * block. Both forms step through the text with Character_At, which also says how many units to
 * advance, and write with Put_Utf8. The buffer form checks the room before each character; the
 * block form measures the whole text first, so its two passes must decode alike or the block would
 * be overrun.
 */
#include "host/utf8_text.h"

#include <cstddef>

#include "host/host_memory.h"

namespace {

constexpr uint32_t REPLACEMENT = 0xFFFD;

bool Is_High_Surrogate(uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool Is_Low_Surrogate(uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The character at wide[i], and how many units it takes.
uint32_t Character_At(const uint16_t* wide, size_t i, size_t& units) {
  units = 1;
  const uint16_t unit = wide[i];
  // Looking one unit ahead stays inside the text: a high surrogate is not the terminator, so the
  // next unit is at worst the closing 0, which is no low surrogate.
  if (Is_High_Surrogate(unit) && Is_Low_Surrogate(wide[i + 1])) {
    units = 2;
    // For example 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000u + ((static_cast<uint32_t>(unit) - 0xD800u) << 10) + (wide[i + 1] - 0xDC00u);
  }
  if (Is_High_Surrogate(unit) || Is_Low_Surrogate(unit)) return REPLACEMENT;
  return unit;
}

size_t Utf8_Length(uint32_t character) {
  if (character < 0x80) return 1;
  if (character < 0x800) return 2;
  if (character < 0x10000) return 3;
  return 4;
}

char* Put_Utf8(char* at, uint32_t character) {
  const size_t length = Utf8_Length(character);
  if (length == 1) {
    *at++ = static_cast<char>(character);
    return at;
  }
  static const unsigned char LEADS[] = {0, 0, 0xC0, 0xE0, 0xF0};
  // Fills from the last byte back, six bits each, leaving the top bits for the lead byte: 0x20AC
  // gives 0xAC, then 0x82, then 0xE0 | 2 = 0xE2.
  for (size_t i = length; i-- > 1;) {
    at[i] = static_cast<char>(0x80 | (character & 0x3F));
    character >>= 6;
  }
  at[0] = static_cast<char>(LEADS[length] | character);
  return at + length;
}

}  // namespace

bool Utf8_Host_Text_Into(const uint16_t* wide, char* text, size_t size) {
  static const uint16_t NO_UNITS[] = {0};
  if (wide == nullptr) wide = NO_UNITS;
  if (size == 0) return false;
  char* at = text;
  char* const last = text + size - 1;  // the terminator's place at the latest
  for (size_t i = 0, units = 0; wide[i] != 0; i += units) {
    const uint32_t character = Character_At(wide, i, units);
    // Tested before writing, so no character is stored in part.
    if (Utf8_Length(character) > static_cast<size_t>(last - at)) return false;
    at = Put_Utf8(at, character);
  }
  *at = '\0';
  return true;
}

char* Utf8_Host_Text(const uint16_t* wide) {
  static const uint16_t NO_UNITS[] = {0};
  if (wide == nullptr) wide = NO_UNITS;
  size_t bytes = 0;
  for (size_t i = 0, units = 0; wide[i] != 0; i += units) {
    bytes += Utf8_Length(Character_At(wide, i, units));
  }
  auto* text = static_cast<char*>(Host_Alloc_Array(static_cast<uint32_t>(bytes + 1)));
  if (text == nullptr) return nullptr;
  char* at = text;
  for (size_t i = 0, units = 0; wide[i] != 0; i += units) {
    at = Put_Utf8(at, Character_At(wide, i, units));
  }
  *at = '\0';
  return text;
}
