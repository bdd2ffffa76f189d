// A text file read line by line into the caller's bounded buffer, with the C
// library's own file calls (the same on every system): no line is ever held
// whole beyond the buffer, and a longer one is said to be so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

class LineFile {
 public:
  // Opens the file at path (relative to the working directory) for reading.
  explicit LineFile(const char* path);
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  bool Is_Open() const { return file_ != nullptr; }

  enum class Line : uint8_t {
    TEXT,      // a line (without its LF) is in the buffer, `length` bytes
    TOO_LONG,  // the line had more than `capacity` bytes; the rest of it is skipped
    END,       // the file is at its end (or cannot be read further)
  };
  // The next line. A last line without LF counts; an empty file has none.
  Line Next(char* buffer, size_t capacity, size_t& length);

 private:
  int Next_Byte();

  std::FILE* file_;
  unsigned char chunk_[512];
  size_t chunk_length_ = 0;
  size_t chunk_at_ = 0;
};

}  // namespace platform
