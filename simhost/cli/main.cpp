// stillmark-host: loads the Stillmark plug-in into the stand-in host and
// reports what it did.
#include <cstdio>
#include <string>

#include "simhost/cli/cli_options.h"
#include "simhost/cli/load_report.h"

int main(int argc, char** argv) {
  const std::string program = argc > 0 ? argv[0] : "stillmark-host";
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
  const int status = simhost::cli::Run_Load_Report(options.host, stdout);
  std::fflush(stdout);
  return status;
}
