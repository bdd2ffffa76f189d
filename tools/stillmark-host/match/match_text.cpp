/*
 * Formats values for the printed match timeline and converts scenario text for the host.
 * Number_Text is the base for positions, Printable escapes control bytes, and Read_Whole_File
 * reads raw bytes. Host_Text decodes without validating, so its input must already be well formed;
 * Is_Utf8 is the strict check for bytes of unknown origin.
 */
#include "tools/stillmark-host/match/match_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

// Whole values below 1e15 are printed in full, so 1234567 stays "1234567". Everything else gets
// six significant digits, so 1234567.5 becomes "1.23457e+06". Infinities and NaN fail the first
// test and take the second format too.
std::string Number_Text(double value) {
  char text[64];
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof(text), "%.0f", value);
  } else {
    std::snprintf(text, sizeof(text), "%.6g", value);
  }
  return text;
}

std::string Position_Text(Vector3 position) {
  return "(" + Number_Text(position.x) + ", " + Number_Text(position.y) + ", " +
         Number_Text(position.z) + ")";
}

std::string Seconds_Text(double seconds) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.1f", seconds);
  return text;
}

std::string Printable(const std::string& text) {
  std::string shown;
  // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative, fall
  // below 0x20 and be escaped, breaking UTF-8 names.
  for (unsigned char c : text) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof(escape), "\\x%02x", c);
      shown += escape;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

std::u16string Host_Text(const std::string& utf8) {
  // The scenario reader hands over valid UTF-8 only (TOML requires it).
  std::u16string wide;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t code = length == 1   ? lead
                    : length == 2 ? lead & 0x1Fu
                    : length == 3 ? lead & 0x0Fu
                                  : lead & 0x07u;
    // The size test keeps a cut-off sequence from reading past the end of the string.
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    i += length;
    // Code points above U+FFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600, whose upper
    // ten bits give 0xD83D and lower ten 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      wide.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(code));
    }
  }
  return wide;
}

bool Is_Utf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Each length has a smallest code point it may carry: E0 80 80 decodes to 0, below 0x800, and
    // is refused as overlong.
    const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool Read_Whole_File(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  text = bytes.str();
  // An empty file sets a failure flag on the bytes stream only, so it still counts as read, with
  // empty text.
  return !file.bad();
}

}  // namespace stillmark_host::match
