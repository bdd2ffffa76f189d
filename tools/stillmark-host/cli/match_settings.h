// What stillmark-host's match modes (playing scenarios and sweeping them)
// share: their exit statuses, the run settings every match gets from the
// command line, and the reading of a scenario file.
#pragma once

#include <cstdio>
#include <string>

#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/match/match_plan.h"
#include "tools/stillmark-host/match/match_runner.h"
#include "tools/stillmark-host/match/scenario_parser.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

constexpr int STATUS_FAILED = 1;
constexpr int STATUS_BAD_INPUT = 2;

// The host options, the module's path, the operator's settings file and map
// for every match. The matches run in their own directories, so the paths are
// made absolute. False, with the problem on err, when --ini names no file.
bool Match_Settings_From(const CliOptions& options, match::RunSettings& base, std::FILE* err);

// Reads the scenario file and puts its match in order. False, with the
// problem on err, when the file is bad.
bool Load_Scenario(const std::string& file, match::Scenario& scenario, match::MatchPlan& plan,
                   std::FILE* err);

}  // namespace stillmark_host::cli
