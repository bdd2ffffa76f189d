// One line appended to a daily log file: no file stays open between lines.
#pragma once

#include <cstddef>
#include <cstdio>

// Opens the file for appending in text mode (so a newline is CR LF on
// Windows), creating it when missing. Null when it cannot be opened.
std::FILE* Open_Log_File(const char* file_name);

// Writes the line, which ends in its newline, in one write; flushes and
// closes the file, which was opened as file_name. A line goes in whole or not
// at all: when the write, the flush or the close fails (a full disk), the file
// is cut back to its size before the line, so that the next line never
// continues a piece of this one. Nothing else is reported.
void Write_Log_Line(std::FILE* file, const char* file_name, const char* line, size_t length);
