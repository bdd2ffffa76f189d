// stillmark-host --sweep: every allocation of the plug-in refused in turn. Each
// scenario is played once to count the plug-in's allocations K, then K times
// with one of them refused, K times with one refused and every later one too,
// and once with the host's INI loader answering no handle. Every run must end
// clean: played to its end, no block left, no heap fault, no unexpected host
// call, no INI handle or settings copy left behind.
#pragma once

#include <cstdio>

#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

// One summary line per scenario on out, "sweep FILE: K allocation(s), R
// run(s), all clean", and one line per run that is not, with its faults; a
// bad scenario file on err. Exit status: 2 for a bad scenario file, else 1
// when any run was not clean, else 0.
int Run_Sweeps(const CliOptions& options, std::FILE* out, std::FILE* err);

}  // namespace stillmark_host::cli
