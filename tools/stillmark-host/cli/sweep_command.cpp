/*
 * Plays each scenario repeatedly while the host refuses allocations or the settings handle, and
 * reports the runs that do not end clean. Run_Sweeps builds one set of settings for all files,
 * Sweep_Scenario plans the runs of one file, and Clean_Run plays and judges a single run. The
 * first run has no faults and yields the allocation count that sets the length of the sweep.
 */
#include "tools/stillmark-host/cli/sweep_command.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "tools/stillmark-host/cli/match_settings.h"
#include "tools/stillmark-host/match/match_plan.h"
#include "tools/stillmark-host/match/match_runner.h"
#include "tools/stillmark-host/match/scenario_parser.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace fs = std::filesystem;
using namespace stillmark_host::match;

namespace {

struct SweepRun {
  std::string what;  // for a run that is not clean: which refusal it was
  // In order: the one allocation to refuse, the one from which all are refused, and whether the
  // settings handle is withheld; 0 refuses none.
  HostFaults faults;
};

// Plays one run; true when it ended clean, else its faults go to out.
bool Clean_Run(const Scenario& scenario, const MatchPlan& plan, RunSettings settings,
               const SweepRun& run, std::FILE* out) {
  // settings is a copy, so the faults of one run do not reach the next.
  settings.host.faults = run.faults;
  MatchOutput quiet(out, true);
  const MatchResult result = Run_Match(scenario, plan, settings, quiet);
  if (result.played && result.faults.empty()) return true;
  std::fprintf(out, "sweep %s: %s: not clean\n", scenario.file.c_str(), run.what.c_str());
  if (!result.played) std::fprintf(out, "  not played: %s\n", result.error.c_str());
  for (const std::string& fault : result.faults) std::fprintf(out, "  %s\n", fault.c_str());
  std::fflush(out);
  return false;
}

int Sweep_Scenario(const std::string& file, const RunSettings& base, std::FILE* out,
                   std::FILE* err) {
  Scenario scenario;
  MatchPlan plan;
  if (!Load_Scenario(file, scenario, plan, err)) return STATUS_BAD_INPUT;
  // A scenario that fails without any refusal is not swept, since its later faults would say
  // nothing about refusals.
  if (!Clean_Run(scenario, plan, base, SweepRun{"no allocation refused", {}}, out)) {
    return STATUS_FAILED;
  }
  // Read right after the run without faults, because the count comes from shared host state and
  // not from the match result.
  const uint64_t allocations = StandIn().heap.Plugin_Allocations();
  uint64_t runs = 1;
  uint64_t unclean = 0;
  // Counted from 1, as 0 means no refusal. With 3 allocations the loop makes 6 runs, 8 with the
  // first and the last; with none, 2 remain.
  for (uint64_t nth = 1; nth <= allocations; ++nth) {
    const std::string n = std::to_string(nth);
    const SweepRun alone{"allocation " + n + " refused", {nth, 0, false}};
    const SweepRun onwards{"allocations " + n + " on refused", {0, nth, false}};
    for (const SweepRun& run : {alone, onwards}) {
      ++runs;
      if (!Clean_Run(scenario, plan, base, run, out)) ++unclean;
    }
  }
  ++runs;
  if (!Clean_Run(scenario, plan, base, SweepRun{"no settings handle", {0, 0, true}}, out)) {
    ++unclean;
  }
  std::fprintf(out, "sweep %s: %llu allocation(s), %llu run(s), %s\n", file.c_str(),
               static_cast<unsigned long long>(allocations), static_cast<unsigned long long>(runs),
               unclean == 0 ? "all clean" : (std::to_string(unclean) + " not clean").c_str());
  std::fflush(out);
  return unclean == 0 ? 0 : STATUS_FAILED;
}

}  // namespace

int Run_Sweeps(const CliOptions& options, std::FILE* out, std::FILE* err) {
  RunSettings base;
  if (!Match_Settings_From(options, base, err)) return STATUS_BAD_INPUT;
  // Clean_Run looks only at played, error and faults, so the produced lines need not be kept.
  base.keep_produced = false;
  int status = 0;
  for (const std::string& file : options.scenarios) {
    // The highest status wins and a bad file does not stop the later ones: 1, 2, 0 gives 2.
    status = std::max(status, Sweep_Scenario(file, base, out, err));
  }
  return status;
}

}  // namespace stillmark_host::cli
