// What the server console is told when a log line cannot reach its file (a
// working directory where nothing can be written, a full disk): with the
// echo off, nothing else would say it anywhere.
#pragma once

#include "log/log_file.h"
#include "platform/platform.h"

// Prints "Stillmark: the <server|game> log <file> could not be written:
// <reason> (...)" and a newline to standard output, flushed at once, as the
// game log's echo is; once per log and file name, so once a day while the
// file stays out of reach.
void Tell_Console_Line_Lost(LogKind kind, const char* file_name,
                            const platform::AppendFailure& failure);
