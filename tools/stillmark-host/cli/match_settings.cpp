/*
 * Prepares what a match needs before it is played: the settings taken from the command line, and a
 * scenario with its plan. Both functions report a problem on err themselves, so a caller has only
 * to turn false into its exit status.
 */
#include "tools/stillmark-host/cli/match_settings.h"

#include <filesystem>
#include <system_error>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace fs = std::filesystem;

bool Match_Settings_From(const CliOptions& options, match::RunSettings& base, std::FILE* err) {
  // The copy must come first, as it would overwrite the absolute module path set below.
  base.host = options.host;
  // The default module name stays as it is: the loader finds it beside this
  // program.
  if (options.plugin_given) base.host.plugin_path = fs::absolute(options.host.plugin_path).string();
  if (!options.ini.empty()) {
    // With an error code passed in, a path that cannot be examined gives false instead of
    // throwing; a folder is refused too.
    std::error_code failure;
    if (!fs::is_regular_file(options.ini, failure)) {
      std::fprintf(err, "stillmark-host: --ini %s: no such settings file\n", options.ini.c_str());
      return false;
    }
    base.ini_override = fs::absolute(options.ini).string();
  }
  base.map_override = options.map;
  return true;
}

bool Load_Scenario(const std::string& file, match::Scenario& scenario, match::MatchPlan& plan,
                   std::FILE* err) {
  match::ScenarioError error;
  // The plan is built only from a scenario that parsed, so error holds the problem of the step
  // that failed.
  if (!match::Parse_Scenario_File(file, scenario, error) ||
      !match::Build_Match_Plan(scenario, plan, error)) {
    std::fprintf(err, "stillmark-host: %s\n", error.Text().c_str());
    return false;
  }
  return true;
}

}  // namespace stillmark_host::cli
