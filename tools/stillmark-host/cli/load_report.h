// One run of the plug-in in the stand-in host, reported for a reader: the host
// build laid out and the one the plug-in bound, the texts it wrote into the
// framework's records, the command table accepted or refused, and the host
// heap after unload.
#pragma once

#include <cstdio>

#include "simhost/host.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

// Loads the module, calls the framework's exports in the host's order,
// unloads it, and writes the report to out. The result is the process's exit
// status: 0 for a clean run (a refused table is a clean run), 1 when the
// module did not load or left blocks, heap faults or stray host calls behind.
int Run_Load_Report(const HostOptions& options, std::FILE* out);

}  // namespace stillmark_host::cli
