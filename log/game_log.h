// The daily game log, "<host log prefix>_<date>.txt", whose lines carry a
// header word naming their category.
#pragma once

// Appends "[hh:mm:ss] header message" and a newline when the host's
// write_general_log flag is set or the header is exactly "_GAMELOG". With the
// host's echo_general_log flag set, a written line whose header is not
// "_GAMELOG" also prints the bare message to standard output and flushes it,
// even when the file cannot be opened. A line that cannot be written is lost,
// and the console is told once per file and day. Before the host's
// configuration record arrived (Orvex_Plugin_Load), nothing is written or echoed.
void Write_Game_Log(const char* header, const char* message);

// The header of the module's own lines: its settings and its status.
constexpr const char* GENERAL_LOG_HEADER = "_GENERAL";
