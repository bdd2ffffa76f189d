#include "log/log_file.h"

std::FILE* Open_Log_File(const char* file_name) { return std::fopen(file_name, "a"); }

void Write_Log_Line(std::FILE* file, const char* line) {
  std::fputs(line, file);
  std::fputs("\n", file);
  std::fflush(file);
  std::fclose(file);
}
