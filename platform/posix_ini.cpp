// The Linux build's stand-in for Windows' GetPrivateProfileStringA: a reader
// of the same INI format that answers as the system reader does (the rules
// are listed with Read_Ini_Text in platform.h). It reads the file line by line
// each time and allocates nothing.
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace platform {

namespace {

// A line's characters beyond these are dropped; a setting's value is cut to
// far fewer anyway.
constexpr size_t LINE_CAPACITY = 2048;

// A piece of a text: [begin, end).
struct Piece {
  const char* begin;
  const char* end;
  size_t Length() const { return static_cast<size_t>(end - begin); }
};

bool Is_Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

Piece Trimmed(Piece piece) {
  while (piece.begin < piece.end && Is_Blank(*piece.begin)) ++piece.begin;
  while (piece.end > piece.begin && Is_Blank(piece.end[-1])) --piece.end;
  return piece;
}

Piece Trimmed(const char* text) { return Trimmed(Piece{text, text + std::strlen(text)}); }

// One pair of the same quote around the whole value goes.
Piece Unquoted(Piece value) {
  if (value.Length() >= 2 && (*value.begin == '"' || *value.begin == '\'') &&
      value.end[-1] == *value.begin) {
    return Piece{value.begin + 1, value.end - 1};
  }
  return value;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Same_Name(Piece a, Piece b) {
  if (a.Length() != b.Length()) return false;
  for (size_t i = 0; i < a.Length(); ++i) {
    if (Lower(a.begin[i]) != Lower(b.begin[i])) return false;
  }
  return true;
}

void Copy_Within(Piece text, char* buffer, uint32_t size) {
  size_t length = text.Length();
  if (length > size - 1) length = size - 1;
  std::memmove(buffer, text.begin, length);
  buffer[length] = '\0';
}

// The next line without its newline; false at the end of the file.
bool Read_Line(std::FILE* file, char (&line)[LINE_CAPACITY]) {
  int c = std::fgetc(file);
  if (c == EOF) return false;
  // Read up to the newline byte by byte: a NUL inside a line ends its text
  // there but never hides the next line. A line longer than the buffer keeps
  // its start; the rest of it is dropped.
  size_t length = 0;
  for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
    if (length + 1 < sizeof(line)) line[length++] = static_cast<char>(c);
  }
  line[length] = '\0';
  return true;
}

// The value of the key, when its first line in the first section of that
// name has one.
bool Find_Value(std::FILE* file, Piece section, Piece key, char* buffer, uint32_t size) {
  char line[LINE_CAPACITY];
  // Lines before the first header belong to the section "".
  bool in_section = section.Length() == 0;
  while (Read_Line(file, line)) {
    const Piece text = Trimmed(line);
    if (text.Length() == 0) continue;
    if (*text.begin == '[') {
      const char* close = nullptr;
      for (const char* at = text.begin + 1; at < text.end; ++at) {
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
    const char* equals = static_cast<const char*>(std::memchr(text.begin, '=', text.Length()));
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
    const bool found = Find_Value(file, Trimmed(section), Trimmed(key), buffer, size);
    std::fclose(file);
    if (found) return;
  }
  // As the system reader does: trailing spaces (not tabs) of the default go.
  Piece fallback{default_text, default_text + std::strlen(default_text)};
  while (fallback.end > fallback.begin && fallback.end[-1] == ' ') --fallback.end;
  Copy_Within(fallback, buffer, size);
}

}  // namespace platform
