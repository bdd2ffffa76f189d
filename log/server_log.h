// The daily server log, "tarlog_<date>.txt": every idle report goes here.
#pragma once

// Appends "[hh:mm:ss] message" and a newline. No setting turns it off; a file
// that cannot be opened loses the line silently.
void Write_Server_Log(const char* message);
