// The command line of stillmark-host: which host build to lay out, the command
// table's size and version fields, and which module file to load.
#pragma once

#include <string>

#include "simhost/host.h"

namespace simhost::cli {

struct CliOptions {
  HostOptions host;
  std::string build_name = "0";  // as given: 0, 1, 4 or none
  bool help = false;
};

// Reads the arguments after the program name. False with a reason in error
// when an option is unknown, lacks its value or has a value out of range.
bool Parse_Cli_Options(int argc, const char* const* argv, CliOptions& options, std::string& error);

std::string Cli_Usage(const std::string& program);

}  // namespace simhost::cli
