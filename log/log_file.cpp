#include "log/log_file.h"

#include "platform/platform.h"

std::FILE* Open_Log_File(const char* file_name) { return std::fopen(file_name, "a"); }

void Write_Log_Line(std::FILE* file, const char* file_name, const char* line, size_t length) {
  uint64_t size_before = 0;
  const bool sized = platform::Open_File_Size(file, size_before);
  // The stream gets its buffer here rather than from the heap: no block is
  // taken and released per line, and the C library need not ask the file
  // system for a buffer size first. The file is closed before it goes.
  char buffer[4096];
  std::setvbuf(file, buffer, _IOFBF, sizeof(buffer));
  const bool written = std::fwrite(line, 1, length, file) == length;
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  // Whatever part of the line reached the file, the close included, goes again.
  if (!(written && flushed && closed) && sized) platform::Truncate_File(file_name, size_before);
}
