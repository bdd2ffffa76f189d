// The daily server log, "tarlog_<date>.txt": every idle report goes here.
#pragma once

#include <cstddef>

// Appends "[hh:mm:ss] message" and a newline. No setting turns it off; a line
// that cannot be written is lost, and the console is told once per file and day.
void Write_Server_Log(const char* message);

// The same for a message of `length` characters (never null), none of them
// NUL, that need not end in one: the line takes them as they are, cut where a
// whole line reaches 2047 characters, without measuring them first.
void Write_Server_Log(const char* message, size_t length);
