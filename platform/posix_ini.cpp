// The Linux build's stand-in for Windows' GetPrivateProfileStringA: a reader
// of the same INI format that answers as the system reader does (the rules
// are listed with Read_Ini_Text in platform.h). The file is read as 16-bit
// units, as Windows reads it: UTF-16 after its byte order mark, UTF-8 after
// its mark, else one byte per unit in the ANSI code page 1252; the value
// found goes back to that code page. It reads the file line by line each time
// and allocates nothing.
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace platform {

namespace {

using Unit = uint16_t;

// A line's units beyond these are dropped; a setting's value is cut to far
// fewer anyway.
constexpr size_t LINE_CAPACITY = 2048;

// What a unit the file's encoding cannot give stands for (an ill-formed UTF-8
// sequence, a character beyond 16 bits); it has no byte in the code page.
constexpr Unit UNREADABLE = 0xFFFD;

// Code page 1252 from 0x80 to 0x9F. The five bytes it leaves undefined stand
// for the units of their own value, as on Windows, so that every byte comes
// back as itself.
constexpr Unit CP1252_FROM_0X80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

Unit From_Code_Page(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? CP1252_FROM_0X80[byte - 0x80] : byte;
}

// A unit the code page has no byte for becomes '?'. (Windows maps some of
// those to a near character instead, an accented letter outside the code page
// to its plain one; this reader does not.)
char To_Code_Page(Unit unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
  for (unsigned i = 0; i < 32; ++i) {
    if (CP1252_FROM_0X80[i] == unit) return static_cast<char>(0x80 + i);
  }
  return '?';
}

enum class Encoding { CODE_PAGE, UTF8, UTF16_LITTLE_ENDIAN, UTF16_BIG_ENDIAN };

// The file's units, one at a time; END after the last.
class UnitReader {
 public:
  static constexpr int END = -1;

  explicit UnitReader(std::FILE* file) : file_(file) {
    const int first = std::fgetc(file_);
    const int second = first != EOF ? std::fgetc(file_) : EOF;
    if (first == 0xFF && second == 0xFE) {
      encoding_ = Encoding::UTF16_LITTLE_ENDIAN;
    } else if (first == 0xFE && second == 0xFF) {
      encoding_ = Encoding::UTF16_BIG_ENDIAN;
    } else if (first == 0xEF && second == 0xBB && std::fgetc(file_) == 0xBF) {
      encoding_ = Encoding::UTF8;
    } else {
      std::rewind(file_);
    }
  }

  int Next() {
    switch (encoding_) {
      case Encoding::UTF16_LITTLE_ENDIAN:
      case Encoding::UTF16_BIG_ENDIAN:
        return Next_Utf16();
      case Encoding::UTF8:
        return Next_Utf8();
      case Encoding::CODE_PAGE:
        break;
    }
    const int byte = std::fgetc(file_);
    return byte == EOF ? END : From_Code_Page(static_cast<unsigned char>(byte));
  }

 private:
  // A last odd byte is no unit.
  int Next_Utf16() {
    const int first = std::fgetc(file_);
    const int second = first != EOF ? std::fgetc(file_) : EOF;
    if (second == EOF) return END;
    return encoding_ == Encoding::UTF16_LITTLE_ENDIAN ? first | second << 8 : first << 8 | second;
  }

  int Byte() {
    if (held_ != EOF) {
      const int byte = held_;
      held_ = EOF;
      return byte;
    }
    return std::fgetc(file_);
  }

  // An ill-formed sequence gives one UNREADABLE for its lead byte and the
  // continuation bytes taken before it failed: a byte that is no continuation
  // is left for the next unit; so is the third byte of a four-byte sequence
  // that goes beyond U+10FFFF. Every other failure (too long a form, a
  // surrogate) takes the byte that showed it. A character beyond 16 bits is
  // two units, each without a byte in the code page.
  int Next_Utf8() {
    if (second_half_) {
      second_half_ = false;
      return UNREADABLE;
    }
    const int lead = Byte();
    if (lead == EOF) return END;
    if (lead < 0x80) return lead;
    const int following = lead < 0xC2 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF5 ? 3 : 0;
    if (following == 0) return UNREADABLE;
    uint32_t value = static_cast<uint32_t>(lead) & (0x3Fu >> following);
    for (int taken = 1; taken <= following; ++taken) {
      const int byte = Byte();
      if (byte == EOF || (byte & 0xC0) != 0x80) {
        held_ = byte;
        return UNREADABLE;
      }
      value = value << 6 | (static_cast<uint32_t>(byte) & 0x3F);
      const int left = following - taken;
      if (following == 3 && left == 2 && value < 0x10) return UNREADABLE;
      if (following == 3 && left == 1 && value >= (0x110000 >> 6)) {
        held_ = byte;
        return UNREADABLE;
      }
      if (following == 2 && left == 1 &&
          (value < 0x20 || (value >= (0xD800 >> 6) && value <= (0xDFFF >> 6)))) {
        return UNREADABLE;
      }
    }
    if (value > 0xFFFF) {
      second_half_ = true;
      return UNREADABLE;
    }
    return static_cast<int>(value);
  }

  std::FILE* file_;
  Encoding encoding_ = Encoding::CODE_PAGE;
  int held_ = EOF;  // a byte read ahead that belongs to the next unit
  bool second_half_ = false;
};

// A piece of a text of units: [begin, end).
struct Piece {
  const Unit* begin;
  const Unit* end;
  size_t Length() const { return static_cast<size_t>(end - begin); }
};

// The system reader's blanks, the end-of-file mark 0x1A among them; CR and LF
// end a line, so they are blanks only around the names a caller gives.
bool Is_Blank(Unit c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0x1A || c == '\r' || c == '\n';
}

Piece Trimmed(Piece piece) {
  while (piece.begin < piece.end && Is_Blank(*piece.begin)) ++piece.begin;
  while (piece.end > piece.begin && Is_Blank(piece.end[-1])) --piece.end;
  return piece;
}

// One pair of the same quote around the whole value goes.
Piece Unquoted(Piece value) {
  if (value.Length() >= 2 && (*value.begin == '"' || *value.begin == '\'') &&
      value.end[-1] == *value.begin) {
    return Piece{value.begin + 1, value.end - 1};
  }
  return value;
}

Unit Lower(Unit c) { return c >= 'A' && c <= 'Z' ? static_cast<Unit>(c - 'A' + 'a') : c; }

bool Same_Name(Piece a, Piece b) {
  if (a.Length() != b.Length()) return false;
  for (size_t i = 0; i < a.Length(); ++i) {
    if (Lower(a.begin[i]) != Lower(b.begin[i])) return false;
  }
  return true;
}

// A caller's name in units, as Windows takes it from the code page; a name
// longer than a line could hold matches no line.
struct Name {
  Unit units[LINE_CAPACITY];
  Piece piece;
  bool too_long;

  explicit Name(const char* text) : units{}, piece{units, units}, too_long(false) {
    const size_t length = std::strlen(text);
    too_long = length > LINE_CAPACITY;
    const size_t kept = too_long ? 0 : length;
    for (size_t i = 0; i < kept; ++i)
      units[i] = From_Code_Page(static_cast<unsigned char>(text[i]));
    piece = Trimmed(Piece{units, units + kept});
  }
};

void Copy_Within(Piece text, char* buffer, uint32_t size) {
  size_t length = text.Length();
  if (length > size - 1) length = size - 1;
  for (size_t i = 0; i < length; ++i) buffer[i] = To_Code_Page(text.begin[i]);
  buffer[length] = '\0';
}

void Copy_Within(const char* text, size_t length, char* buffer, uint32_t size) {
  if (length > size - 1) length = size - 1;
  std::memmove(buffer, text, length);
  buffer[length] = '\0';
}

// The next line without its line end (CR or LF, each one a line end; the
// empty lines between a CR and an LF are skipped with the blank ones); false
// at the end of the file.
bool Read_Line(UnitReader& file, Unit (&line)[LINE_CAPACITY], size_t& length) {
  int c = file.Next();
  if (c == UnitReader::END) return false;
  // A NUL inside a line ends its text there but never hides the next line.
  // A line longer than the buffer keeps its start; the rest of it is dropped.
  length = 0;
  bool ended = false;
  for (; c != UnitReader::END && c != '\n' && c != '\r'; c = file.Next()) {
    if (c == 0) ended = true;
    if (!ended && length + 1 < LINE_CAPACITY) line[length++] = static_cast<Unit>(c);
  }
  return true;
}

const Unit* Find_Unit(Piece text, Unit wanted) {
  for (const Unit* at = text.begin; at < text.end; ++at) {
    if (*at == wanted) return at;
  }
  return nullptr;
}

// The value of the key, when its first line in the first section of that
// name has one.
bool Find_Value(UnitReader& file, Piece section, Piece key, char* buffer, uint32_t size) {
  Unit line[LINE_CAPACITY];
  size_t length = 0;
  // Lines before the first header belong to the section "".
  bool in_section = section.Length() == 0;
  while (Read_Line(file, line, length)) {
    const Piece text = Trimmed(Piece{line, line + length});
    if (text.Length() == 0) continue;
    if (*text.begin == '[') {
      const Unit* close = nullptr;
      for (const Unit* at = text.begin + 1; at < text.end; ++at) {
        if (*at == ']') close = at;
      }
      // Without a ']' the line is no header but a line of the section it is in.
      if (close != nullptr) {
        // Only the first section of the name counts.
        if (in_section) return false;
        in_section = Same_Name(Trimmed(Piece{text.begin + 1, close}), section);
        continue;
      }
    }
    if (!in_section) continue;
    const Unit* equals = Find_Unit(text, '=');
    if (!Same_Name(Trimmed(Piece{text.begin, equals != nullptr ? equals : text.end}), key)) {
      continue;
    }
    // Only the key's first line counts; without '=' it has no value.
    if (equals == nullptr) return false;
    Copy_Within(Unquoted(Trimmed(Piece{equals + 1, text.end})), buffer, size);
    return true;
  }
  return false;
}

}  // namespace

void Read_Ini_Text(const char* path, const char* section, const char* key, const char* default_text,
                   char* buffer, uint32_t size) {
  if (size == 0) return;
  std::FILE* file = std::fopen(path, "rb");
  if (file != nullptr) {
    const Name wanted_section(section);
    const Name wanted_key(key);
    bool found = false;
    if (!wanted_section.too_long && !wanted_key.too_long) {
      UnitReader units(file);
      found = Find_Value(units, wanted_section.piece, wanted_key.piece, buffer, size);
    }
    std::fclose(file);
    if (found) return;
  }
  // As the system reader does: trailing spaces (not tabs) of the default go.
  size_t length = std::strlen(default_text);
  while (length > 0 && default_text[length - 1] == ' ') --length;
  Copy_Within(default_text, length, buffer, size);
}

}  // namespace platform
