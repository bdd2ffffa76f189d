// One line appended to a daily log file: no file stays open between lines.
#pragma once

#include "log/log_line.h"

// The two logs, each told apart in what the console is told about it.
enum class LogKind { SERVER_LOG, GAME_LOG };

// Appends the line, which ends in its newline, to the file in one write: an
// append-only open, the write, the close. The line goes in whole or not at
// all (a full disk cuts the file back to its size before the line). A line
// that does not reach its file is said on the server console, once per file
// name (the name holds the day): that is the one place left to say it.
void Append_Log_Line(LogKind kind, const char* file_name, const LogLine& line);
