// The daily server log, "tarlog_<date>.txt": every idle report goes here.
#pragma once

// Appends "[hh:mm:ss] message" and a newline. No setting turns it off; a line
// that cannot be written is lost, and the console is told once per file and day.
void Write_Server_Log(const char* message);
