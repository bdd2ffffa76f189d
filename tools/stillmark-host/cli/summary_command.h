// stillmark-host --summary SERVER_LOG... [--game-log FILE...] [--html OUT]:
// reads the daily logs the plug-in wrote and prints, per player and per map,
// the reports, the runs of reports in a row and the longest of them with its
// seconds, the actions and the pages due; with --html it also writes the day
// as one self-contained page with a timeline.
#pragma once

#include <cstdio>
#include <string>

#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

// Whether the options go together for a summary (or name none of its options
// without --summary). False with the reason in error.
bool Check_Summary_Options(const CliOptions& options, std::string& error);

// The exit status: 0 every line read, 1 some lines could not be read (they
// are named), 2 a file could not be read or the page not written.
int Run_Summary(const CliOptions& options, std::FILE* out, std::FILE* err);

}  // namespace stillmark_host::cli
