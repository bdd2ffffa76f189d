#include "log/log_file.h"

std::FILE* Open_Log_File(const char* file_name) { return std::fopen(file_name, "a"); }

void Write_Log_Line(std::FILE* file, const char* line, size_t length) {
  // The stream gets its buffer here rather than from the heap: no block is
  // taken and released per line, and the C library need not ask the file
  // system for a buffer size first. The file is closed before it goes.
  char buffer[4096];
  std::setvbuf(file, buffer, _IOFBF, sizeof(buffer));
  std::fwrite(line, 1, length, file);
  std::fflush(file);
  std::fclose(file);
}
