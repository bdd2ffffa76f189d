// Where stillmark-host finds the plug-in when --plugin does not say: the
// module built beside the program; else, as in the operator's package, where
// the program sits in rehearsal/ below the folder that holds stillmark.dll,
// the module of that name in the folder above the program's.
#pragma once

#include <string>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

// The folder of the running program; empty when the system does not say.
std::string Program_Folder();

// `built` is the module the build placed (a bare file name on Windows, which
// the system's loader finds beside the program, or a full path on Linux).
// It is kept when it is there; else the file of its name in the program's
// folder or in the folder above, as a full path; else `built` as it is, so
// that the load names it when it fails.
std::string Locate_Plugin(const std::string& built, const std::string& program_folder);

}  // namespace stillmark_host::cli
