/*
 * Splits a file, read in 512-byte chunks, into lines; bytes beyond the caller's capacity are read
 * and dropped.
 */
#include "platform/line_file.h"

namespace platform {

LineFile::LineFile(const char* path) : file_(std::fopen(path, "rb")) {}

LineFile::~LineFile() {
  if (file_ != nullptr) std::fclose(file_);
}

int LineFile::Next_Byte() {
  if (chunk_at_ == chunk_length_) {
    chunk_length_ = std::fread(chunk_, 1, sizeof(chunk_), file_);
    chunk_at_ = 0;
    if (chunk_length_ == 0) return EOF;
  }
  // The chunk is unsigned, so byte 0xFF returns 255 and is not mistaken for EOF.
  return chunk_[chunk_at_++];
}

LineFile::Line LineFile::Next(char* buffer, size_t capacity, size_t& length) {
  length = 0;
  if (file_ == nullptr) return Line::END;
  bool any = false;
  bool too_long = false;
  for (;;) {
    const int byte = Next_Byte();
    if (byte == EOF) break;
    // Set before the LF test, so an empty line gives TEXT with length 0, not END.
    any = true;
    if (byte == '\n') break;
    if (length < capacity) {
      buffer[length++] = static_cast<char>(byte);
    } else {
      too_long = true;
    }
  }
  if (!any) return Line::END;
  return too_long ? Line::TOO_LONG : Line::TEXT;
}

}  // namespace platform
