// stillmark-host: plays match scenarios against the Stillmark plug-in in the
// stand-in host, or loads it once and reports what it did, or checks a
// settings file or an address file, or sweeps every allocation of a scenario
// refused in turn, or sums up a day of the plug-in's logs.
#include <cstdio>
#include <string>

#include "tools/stillmark-host/cli/check_addresses_command.h"
#include "tools/stillmark-host/cli/check_ini_command.h"
#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/cli/load_report.h"
#include "tools/stillmark-host/cli/match_command.h"
#include "tools/stillmark-host/cli/plugin_location.h"
#include "tools/stillmark-host/cli/summary_command.h"
#include "tools/stillmark-host/cli/sweep_command.h"

int main(int argc, char** argv) {
  const std::string program = "stillmark-host";
  stillmark_host::cli::CliOptions options;
  std::string error;
  if (!stillmark_host::cli::Parse_Cli_Options(argc - 1, argv + 1, options, error)) {
    std::fprintf(stderr, "stillmark-host: %s\n%s", error.c_str(),
                 stillmark_host::cli::Cli_Usage(program).c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(stillmark_host::cli::Cli_Usage(program).c_str(), stdout);
    return 0;
  }
  if (options.summary) {
    const int status = stillmark_host::cli::Run_Summary(options, stdout, stderr);
    std::fflush(stdout);
    return status;
  }
  if (!options.check_addresses.empty()) {
    stillmark_host::cli::CheckAddressesRequest request;
    request.file = options.check_addresses;
    request.host_exe = options.host_exe;
    if (options.build_given) request.build = std::stoi(options.build_name);
    const int status = stillmark_host::cli::Run_Check_Addresses(request, stdout, stderr);
    std::fflush(stdout);
    return status;
  }
  if (!options.check_ini.empty()) {
    const int status = stillmark_host::cli::Run_Check_Ini(options.check_ini, options.map,
                                                          options.quiet, stdout, stderr);
    std::fflush(stdout);
    return status;
  }
  if (!options.plugin_given) {
    options.host.plugin_path = stillmark_host::cli::Locate_Plugin(
        options.host.plugin_path, stillmark_host::cli::Program_Folder());
  }
  int status = 0;
  if (options.load_report) {
    status = stillmark_host::cli::Run_Load_Report(options.host, stdout);
  } else if (options.sweep) {
    status = stillmark_host::cli::Run_Sweeps(options, stdout, stderr);
  } else {
    status = stillmark_host::cli::Run_Scenarios(options, stdout, stderr);
  }
  std::fflush(stdout);
  return status;
}
