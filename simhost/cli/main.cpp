// stillmark-host: plays match scenarios against the Stillmark plug-in in the
// stand-in host, loads it once and reports what it did, or sweeps every
// allocation of a scenario refused in turn.
#include <cstdio>
#include <string>

#include "simhost/cli/cli_options.h"
#include "simhost/cli/load_report.h"
#include "simhost/cli/match_command.h"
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
