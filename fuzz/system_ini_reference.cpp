/*
 * Looks up one key in INI contents by decoding the bytes, splitting them into lines and walking
 * these to the wanted section and key. Text is held with one element per 16-bit unit or plain
 * byte, so that the length limits count units rather than encoded bytes. Rules_Cover decodes the
 * same way and tells a caller whether the result may be compared at all. Nothing is kept between
 * calls.
 */
#include "fuzz/system_ini_reference.h"

#include <vector>

namespace fuzz {

namespace {

constexpr size_t LINE_LIMIT = 2047;
constexpr size_t VALUE_LIMIT = 499;
// A character an ill-formed sequence or half of a pair gives; '?' on both builds.
constexpr char32_t UNREADABLE = 0xFFFD;

// Line ends never remain inside a split line, but a section name passed in by the caller can hold
// them, and Trim drops them there too.
bool Blank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == 0x1A;
}

std::u32string Trim(const std::u32string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && Blank(text[begin])) ++begin;
  while (end > begin && Blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::u32string Lower(std::u32string text) {
  for (char32_t& c : text) {
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  }
  return text;
}

bool Starts_With(const std::string& content, const std::string& mark) {
  return content.compare(0, mark.size(), mark) == 0;
}

// The lead bytes of UTF-8 and the range of the byte after each.
struct Lead {
  unsigned char first, last;
  size_t following;
  unsigned char second_low, second_high;
};
constexpr Lead LEADS[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// UTF-8: a lead byte, then continuations; the second byte within the lead's
// range. A second byte that is a continuation outside that range goes with
// the lead into one UNREADABLE; any other byte that is no continuation is
// left for what follows. Beyond 16 bits: two units.
std::u32string From_Utf8(const std::string& bytes) {
  std::u32string text;
  size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at++]);
    if (lead < 0x80) {
      text += lead;
      continue;
    }
    const Lead* form = nullptr;
    for (const Lead& l : LEADS) {
      if (lead >= l.first && lead <= l.last) form = &l;
    }
    // No row takes this byte as a lead, for example a lone continuation byte 0x80: it gives one
    // UNREADABLE by itself.
    if (form == nullptr) {
      text += UNREADABLE;
      continue;
    }
    // The shift leaves the lead's payload bits: with one byte to follow the mask is 0x1F, so C3 A9
    // starts as 3 and becomes 3 << 6 | 0x29 = 0xE9.
    char32_t value = lead & (0x3F >> form->following);
    size_t taken = 0;
    bool whole = true;
    while (taken < form->following) {
      // The byte that breaks the sequence is not consumed: C3 41 gives UNREADABLE and then 'A'.
      // The end of the input breaks it as well.
      if (at >= bytes.size() || !Continuation(static_cast<unsigned char>(bytes[at]))) {
        whole = false;
        break;
      }
      const auto byte = static_cast<unsigned char>(bytes[at]);
      if (taken == 0 && (byte < form->second_low || byte > form->second_high)) {
        // Consumed here, unlike above: E0 80 41 gives one UNREADABLE and 'A', not two and 'A'.
        ++at;
        whole = false;
        break;
      }
      value = value << 6 | (byte & 0x3F);
      ++at;
      ++taken;
    }
    if (!whole) {
      text += UNREADABLE;
    } else if (value > 0xFFFF) {
      text += std::u32string(2, UNREADABLE);
    } else {
      text += value;
    }
  }
  return text;
}

std::u32string From_Utf16(const std::string& bytes, bool big_endian) {
  std::u32string text;
  for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto a = static_cast<unsigned char>(bytes[at]);
    const auto b = static_cast<unsigned char>(bytes[at + 1]);
    const char32_t unit = big_endian ? (a << 8 | b) : (b << 8 | a);
    // Each half of a pair gives its own UNREADABLE, so a pair takes two units, as in From_Utf8.
    text += unit >= 0xD800 && unit <= 0xDFFF ? UNREADABLE : unit;
  }
  return text;
}

// Without a mark, bytes; they come back as themselves.
std::u32string From_Bytes(const std::string& bytes) {
  std::u32string text;
  // Without the cast, a signed char above 0x7F would be sign-extended into a huge character value.
  for (char c : bytes) text += static_cast<unsigned char>(c);
  return text;
}

bool Marked(const std::string& content) {
  return Starts_With(content, "\xFF\xFE") || Starts_With(content, "\xFE\xFF") ||
         Starts_With(content, "\xEF\xBB\xBF");
}

std::u32string Text_Of(const std::string& content) {
  if (Starts_With(content, "\xFF\xFE")) return From_Utf16(content.substr(2), false);
  if (Starts_With(content, "\xFE\xFF")) return From_Utf16(content.substr(2), true);
  if (Starts_With(content, "\xEF\xBB\xBF")) return From_Utf8(content.substr(3));
  return From_Bytes(content);
}

std::vector<std::u32string> Lines(const std::u32string& text) {
  std::vector<std::u32string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(U"\r\n", start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string line = text.substr(start, end - start);
    // The NUL cut comes first, then the limit. Blanks are trimmed only later, so leading ones use
    // up part of the 2047.
    line = line.substr(0, line.find(U'\0')).substr(0, LINE_LIMIT);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string Narrow(const std::u32string& text) {
  std::string narrow;
  for (char32_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '\x80';
  return narrow;
}

}  // namespace

bool Rules_Cover(const std::string& content) {
  // Unmarked bytes are not converted, so no character of theirs can fall outside the rules.
  if (!Marked(content)) return true;
  for (char32_t c : Text_Of(content)) {
    // 0x80 to 0x9F: code page 1252 has other characters at those bytes.
    if (c >= 0x80 && c < 0xA0) return false;
    if (c > 0xFF && c != UNREADABLE) return false;
  }
  return true;
}

std::optional<std::string> Reference_Ini_Value(const std::string& content,
                                               const std::string& section, const std::string& key) {
  const std::u32string wanted_section = Lower(Trim(From_Bytes(section)));
  const std::u32string wanted_key = Lower(Trim(From_Bytes(key)));
  // An empty section name means the lines before the first header, so the walk starts inside.
  bool inside = wanted_section.empty();
  for (const std::u32string& raw : Lines(Text_Of(content))) {
    const std::u32string line = Trim(raw);
    if (line.empty()) continue;
    // With "[a]b]" the name is "a]b", and text after the last ']' is ignored. A line that has '['
    // but no ']' is no header and is read as a key line.
    const size_t close = line.rfind(U']');
    if (line[0] == '[' && close != std::u32string::npos && close > 0) {
      // Any header ends the section, even one repeating its name, so a key that stands only in a
      // second [General] is not found.
      if (inside) return std::nullopt;  // the first section of the name has ended
      inside = Lower(Trim(line.substr(1, close - 1))) == wanted_section;
      continue;
    }
    if (!inside) continue;
    const size_t equals = line.find(U'=');
    // Without '=' the whole line is the name. A bare "wait_time" therefore matches and returns
    // nothing below, hiding a later "wait_time=5".
    if (Lower(Trim(line.substr(0, equals))) != wanted_key) continue;
    if (equals == std::u32string::npos) return std::nullopt;
    std::u32string value = Trim(line.substr(equals + 1));
    // The size test keeps a lone quote from counting as both ends. One pair goes, and blanks
    // inside it stay: "' 5 '" becomes " 5 ".
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
      value = value.substr(1, value.size() - 2);
    }
    return Narrow(value.substr(0, VALUE_LIMIT));
  }
  return std::nullopt;
}

}  // namespace fuzz
