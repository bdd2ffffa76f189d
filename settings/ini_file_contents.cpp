#include "settings/ini_file_contents.h"

#include <cstddef>
#include <cstdio>

namespace {

constexpr size_t CHUNK_BYTES = 512;

bool Is_Blank(unsigned char byte) { return byte == ' ' || byte == '\t'; }
bool Is_Line_End(unsigned char byte) { return byte == '\n' || byte == '\r'; }

// The file's bytes, one after another, in a buffer that is filled again as
// it runs out.
class ByteReader {
 public:
  explicit ByteReader(std::FILE* file) : file_(file) {}
  // False at the end of the file (or at a read error).
  bool Next(unsigned char& byte) {
    if (at_ == filled_) {
      filled_ = std::fread(chunk_, 1, sizeof(chunk_), file_);
      at_ = 0;
      if (filled_ == 0) return false;
    }
    byte = chunk_[at_++];
    return true;
  }

 private:
  std::FILE* file_;
  unsigned char chunk_[CHUNK_BYTES];
  size_t filled_ = 0;
  size_t at_ = 0;
};

IniFileContents Inspect(ByteReader& bytes) {
  constexpr unsigned char UTF8_MARK[] = {0xEF, 0xBB, 0xBF};
  unsigned char first[3] = {};
  size_t got = 0;
  while (got < sizeof(first) && bytes.Next(first[got])) ++got;
  if (got >= 2 &&
      ((first[0] == 0xFF && first[1] == 0xFE) || (first[0] == 0xFE && first[1] == 0xFF))) {
    return IniFileContents::UTF16;
  }
  const bool marked =
      got == 3 && first[0] == UTF8_MARK[0] && first[1] == UTF8_MARK[1] && first[2] == UTF8_MARK[2];
  bool any = false;        // a byte other than blanks and line ends
  bool sections = false;   // a section header has been seen
  bool line_start = true;  // no byte but blanks yet on this line
  bool header = false;     // this line is a section header
  size_t replay = marked ? got : 0;
  unsigned char byte = 0;
  for (;;) {
    if (replay < got) {
      byte = first[replay++];
    } else if (!bytes.Next(byte)) {
      break;
    }
    if (Is_Line_End(byte)) {
      line_start = true;
      continue;
    }
    if (line_start && Is_Blank(byte)) continue;
    if (line_start) {
      any = true;
      header = byte == '[';
      sections = sections || header;
      line_start = false;
    }
    // Only a line with '=' under a section header can give a key a value.
    if (sections && !header && byte == '=') return IniFileContents::TEXT;
  }
  if (sections) return IniFileContents::NO_KEY_IN_SECTION;
  return any ? IniFileContents::NO_SECTION : IniFileContents::EMPTY;
}

}  // namespace

IniFileContents Inspect_Ini_File(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return IniFileContents::UNREADABLE;
  // Unbuffered: the reads go straight into the reader's own buffer, and the
  // C library takes no block for one of its own.
  std::setvbuf(file, nullptr, _IONBF, 0);
  ByteReader bytes(file);
  const IniFileContents contents = Inspect(bytes);
  std::fclose(file);
  return contents;
}
