// The command line of stillmark-host. By default it plays the scenario files
// it is given; --load-report instead loads the plug-in once and reports what
// it did, --check-ini checks a settings file and --check-addresses an address
// file without loading anything.
// Host options for matches and the load report: which host build to lay out
// and its layout (what its placeholder addresses hold, and where the functions
// lie), the command table's size and version fields, and which module file to
// load.
#pragma once

#include <string>
#include <vector>

#include "simhost/host.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

// The rehearsal's host: what a real server gives the plug-in today, other code
// than the address book's signatures at every placeholder address, unless
// --host-layout or a scenario's [host] asks for another layout.
inline HostOptions Rehearsal_Host_Options() {
  HostOptions host;
  host.image.placeholder_code = PlaceholderCode::Foreign;
  return host;
}

struct CliOptions {
  HostOptions host = Rehearsal_Host_Options();
  std::string build_name = "0";  // as given: 0, 1, 4 or none
  // --host-layout (or its older name --placeholder-code) or --foreign-binding
  // was given: the host image's layout is the command line's, not the scenarios'.
  bool placeholder_code_given = false;
  bool plugin_given = false;
  bool help = false;
  bool load_report = false;
  // Matches.
  std::vector<std::string> scenarios;
  bool check = false;
  bool quiet = false;
  std::string ini;      // settings file instead of the scenario's
  std::string map;      // map name instead of the scenario's
  std::string run_dir;  // where the matches run (one folder per scenario)
  // Recording: the scenario is written out with the [expect] table of what
  // happened, to the output file or to standard output.
  bool record = false;
  std::string output;
  // The settings file to check instead of playing (--map names the map).
  std::string check_ini;
  // The address file to check instead of playing, against the executable
  // --host-exe names (or its form alone), in the build --build names.
  std::string check_addresses;
  std::string host_exe;
  bool build_given = false;
  // Faults the host puts in the plug-in's way are in host.faults
  // (--fail-allocation, --fail-allocations-from, --ini-fails). A sweep plays
  // each scenario once to count the plug-in's allocations and then once for
  // each of them refused, singly and from there on.
  bool faults_given = false;
  bool sweep = false;
  // --summary: the files named are a day's server logs, summed up with the
  // game logs of --game-log; --html writes the day's page (summary_command.h).
  bool summary = false;
  std::vector<std::string> game_logs;
  std::string html;
};

// Reads the arguments after the program name. False with a reason in error
// when an option is unknown, lacks its value or has a value out of range, or
// when the options do not go together.
bool Parse_Cli_Options(int argc, const char* const* argv, CliOptions& options, std::string& error);

std::string Cli_Usage(const std::string& program);

}  // namespace stillmark_host::cli
