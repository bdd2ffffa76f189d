// Plays one match against the plug-in: a fresh run directory laid out as a
// server's, the stand-in host with the scenario's map and log settings, the
// plug-in started, the world built, then every step of the plan at its time
// on the host clock (the detector's timers come due in between), and at the
// end the plug-in unloaded and the host heap checked. Everything the plug-in
// produces is printed as it appears and handed back for checking.
#pragma once

#include <string>
#include <vector>

#include "simhost/host.h"
#include "tools/stillmark-host/match/match_output.h"
#include "tools/stillmark-host/match/match_plan.h"
#include "tools/stillmark-host/match/plugin_output.h"
#include "tools/stillmark-host/match/scenario.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

struct RunSettings {
  // Host build, command table and module file; the map name comes from the
  // scenario unless map_override is given.
  HostOptions host;
  // The placeholder code of host.image is the operator's, not the scenario's [host].
  bool placeholder_code_override = false;
  std::string map_override;
  // A settings file to play with instead of the scenario's (an absolute path).
  std::string ini_override;
  // Where the match runs; empty: a temporary directory, removed afterwards.
  std::string run_directory;
  // Whether MatchResult::produced keeps every line (a check needs them); the
  // lines are printed and counted either way, so a match that keeps none
  // needs no more memory the longer it goes.
  bool keep_produced = true;
};

struct MatchResult {
  // False when the match could not be played at all (error says why).
  bool played = false;
  std::string error;
  std::vector<ProducedLine> produced;
  // How many lines of each kind came, by OutputKind, kept or not.
  size_t counts[3] = {0, 0, 0};
  // What the plug-in left wrong behind it (Check_Clean_Host): live blocks,
  // heap faults, calls the host did not expect, INI objects still loaded,
  // files in the run directory's data folder.
  std::vector<std::string> faults;
};

MatchResult Run_Match(const Scenario& scenario, const MatchPlan& plan, const RunSettings& settings,
                      MatchOutput& output);

}  // namespace stillmark_host::match
