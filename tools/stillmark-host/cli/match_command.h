// stillmark-host's default mode: plays every scenario file named, one after
// another in this process, and checks each against its [expect] when asked.
#pragma once

#include <cstdio>

#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

// The timeline goes to out, problems to err. The result is the exit status:
// 2 when a scenario file was bad, else 1 when a check failed or the plug-in
// left faults behind, else 0.
int Run_Scenarios(const CliOptions& options, std::FILE* out, std::FILE* err);

}  // namespace stillmark_host::cli
