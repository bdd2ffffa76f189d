// stillmark-host: plays match scenarios against the Stillmark plug-in in the
// stand-in host, or loads it once and reports what it did, or checks a
// settings file, or sweeps every allocation of a scenario refused in turn.
#include <cstdio>
#include <string>

#include "simhost/cli/check_ini_command.h"
#include "simhost/cli/cli_options.h"
#include "simhost/cli/load_report.h"
#include "simhost/cli/match_command.h"
#include "simhost/cli/plugin_location.h"
#include "simhost/cli/sweep_command.h"

int main(int argc, char** argv) {
  const std::string program = "stillmark-host";
  simhost::cli::CliOptions options;
  std::string error;
  if (!simhost::cli::Parse_Cli_Options(argc - 1, argv + 1, options, error)) {
    std::fprintf(stderr, "stillmark-host: %s\n%s", error.c_str(),
                 simhost::cli::Cli_Usage(program).c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(simhost::cli::Cli_Usage(program).c_str(), stdout);
    return 0;
  }
  if (!options.check_ini.empty()) {
    const int status =
        simhost::cli::Run_Check_Ini(options.check_ini, options.map, options.quiet, stdout, stderr);
    std::fflush(stdout);
    return status;
  }
  if (!options.plugin_given) {
    options.host.plugin_path =
        simhost::cli::Locate_Plugin(options.host.plugin_path, simhost::cli::Program_Folder());
  }
  int status = 0;
  if (options.load_report) {
    status = simhost::cli::Run_Load_Report(options.host, stdout);
  } else if (options.sweep) {
    status = simhost::cli::Run_Sweeps(options, stdout, stderr);
  } else {
    status = simhost::cli::Run_Scenarios(options, stdout, stderr);
  }
  std::fflush(stdout);
  return status;
}
