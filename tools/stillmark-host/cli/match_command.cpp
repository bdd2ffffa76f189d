/*
 * Plays the scenarios one after another and folds their statuses into one. Settings shared by the
 * matches are built once and copied for each scenario, which is then loaded, played and tested for
 * faults; after that it is recorded, compared with its [expect], or just summed up. A bad scenario
 * or a failed match does not stop the ones after it, while bad shared settings end the run before
 * any match.
 */
#include "tools/stillmark-host/cli/match_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/stillmark-host/cli/match_settings.h"
#include "tools/stillmark-host/match/expectation_record.h"
#include "tools/stillmark-host/match/expectations.h"
#include "tools/stillmark-host/match/match_plan.h"
#include "tools/stillmark-host/match/match_runner.h"
#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/match/scenario_parser.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace fs = std::filesystem;
using namespace stillmark_host::match;

namespace {

// The order of counts is fixed: server log, console, game log.
std::string Summary(const MatchResult& result) {
  const size_t* counts = result.counts;
  return std::to_string(counts[0]) + " server-log line(s), " + std::to_string(counts[1]) +
         " console command(s), " + std::to_string(counts[2]) + " game-log line(s)";
}

// The scenario with the [expect] table of the match played, checked by
// reading it back: to the output file, or to out.
int Write_Recording(const std::string& file, const CliOptions& options, const MatchResult& result,
                    std::FILE* out, std::FILE* err) {
  std::string text;
  std::string recorded;
  // An empty error is the sign that each step so far has passed. Nothing is written until the
  // recorded text has been parsed and compared, so a failed recording leaves an existing output
  // file untouched.
  std::string error;
  if (!match::Read_Whole_File(file, text)) {
    error = "cannot read the scenario file again";
  } else if (Record_Expectations(text, result.produced, recorded, error)) {
    Scenario again;
    ScenarioError problem;
    // The parser gets the folder of the original scenario, even when the recording is to be
    // written elsewhere.
    const std::string folder = fs::absolute(file).parent_path().string();
    if (!Parse_Scenario_Text(recorded, file, folder, again, problem)) {
      error = "the recorded scenario does not read back: " + problem.Text();
    } else if (!Check_Expectations(again.expect, result.produced).as_expected) {
      error = "the recorded [expect] does not read back as what happened";
    }
  }
  if (!error.empty()) {
    std::fprintf(err, "stillmark-host: %s: nothing recorded: %s\n", file.c_str(), error.c_str());
    return STATUS_FAILED;
  }
  if (options.output.empty()) {
    std::fwrite(recorded.data(), 1, recorded.size(), out);
    return 0;
  }
  // Binary mode keeps the line ends of the recorded text as they are; an existing file is
  // replaced.
  std::ofstream written(options.output, std::ios::binary | std::ios::trunc);
  written << recorded;
  // Closing flushes the buffer, so the test below also catches a write that fails only at that
  // point, such as on a full disk.
  written.close();
  if (!written) {
    std::fprintf(err, "stillmark-host: --output %s: cannot write the file\n",
                 options.output.c_str());
    return STATUS_FAILED;
  }
  std::fprintf(out, "recorded %s into %s (%s)\n", file.c_str(), options.output.c_str(),
               Summary(result).c_str());
  return 0;
}

// One scenario from file to verdict; the exit status it earns.
int Run_Scenario(const std::string& file, const CliOptions& options, const RunSettings& base,
                 std::FILE* out, std::FILE* err) {
  Scenario scenario;
  MatchPlan plan;
  if (!Load_Scenario(file, scenario, plan, err)) return STATUS_BAD_INPUT;
  // Tested before the match, so a scenario that cannot be checked is not played.
  if (options.check && !scenario.expect.present) {
    std::fprintf(err, "stillmark-host: %s: --check needs an [expect] table in the scenario\n",
                 file.c_str());
    return STATUS_BAD_INPUT;
  }
  RunSettings settings = base;
  // Only a check reads the lines after the match.
  settings.keep_produced = options.check || options.record;
  // Each scenario gets a folder named after its file without the extension: with --run-dir runs,
  // a/duel.txt is played in runs/duel.
  if (!options.run_dir.empty()) {
    settings.run_directory = (fs::path(options.run_dir) / fs::path(file).stem()).string();
  }
  // Recorded to standard output, the scenario is all that goes there.
  const bool recording_to_out = options.record && options.output.empty();
  MatchOutput output(out, options.quiet || recording_to_out);
  const MatchResult result = Run_Match(scenario, plan, settings, output);
  std::fflush(out);
  // A match that was not played has no faults or lines worth judging, so it ends here.
  if (!result.played) {
    std::fprintf(err, "stillmark-host: %s: %s\n", file.c_str(), result.error.c_str());
    return STATUS_FAILED;
  }
  int status = 0;
  if (!result.faults.empty()) {
    std::fprintf(err, "stillmark-host: %s: the plug-in left faults behind:\n", file.c_str());
    for (const std::string& fault : result.faults) std::fprintf(err, "  %s\n", fault.c_str());
    status = STATUS_FAILED;
  }
  if (options.record) {
    // A match with faults must not become the expected result, so its lines are dropped and the
    // failure is passed on.
    if (status != 0) {
      std::fprintf(err, "stillmark-host: %s: nothing recorded\n", file.c_str());
      return status;
    }
    // Recording ends the scenario here, with no comparison against the [expect] it had before.
    return Write_Recording(file, options, result, out, err);
  }
  if (!options.check) {
    if (!options.quiet) std::fprintf(out, "%s: %s\n\n", file.c_str(), Summary(result).c_str());
    return status;
  }
  // The verdict is printed even with the quiet option, which drops just the blank line after it.
  // Faults found earlier keep the status at failed even when the lines are as expected.
  const CheckOutcome outcome = Check_Expectations(scenario.expect, result.produced);
  if (outcome.as_expected) {
    std::fprintf(out, "check %s: as expected (%s)\n", file.c_str(), Summary(result).c_str());
  } else {
    std::fprintf(out, "check %s: the plug-in's output differs from [expect]:\n%s", file.c_str(),
                 outcome.diff.c_str());
    status = STATUS_FAILED;
  }
  if (!options.quiet) std::fprintf(out, "\n");
  return status;
}

}  // namespace

int Run_Scenarios(const CliOptions& options, std::FILE* out, std::FILE* err) {
  RunSettings base;
  if (!Match_Settings_From(options, base, err)) return STATUS_BAD_INPUT;
  base.placeholder_code_override = options.placeholder_code_given;
  if (!options.run_dir.empty()) {
    // Run folders are named by the file's stem, so a/duel.txt and b/duel.txt would share one. The
    // names are compared before the first match, so a clash leaves nothing half played.
    std::set<std::string> names;
    for (const std::string& file : options.scenarios) {
      if (!names.insert(fs::path(file).stem().string()).second) {
        std::fprintf(err, "stillmark-host: --run-dir: two scenarios are named %s\n",
                     fs::path(file).stem().string().c_str());
        return STATUS_BAD_INPUT;
      }
    }
  }
  int status = 0;
  for (const std::string& file : options.scenarios) {
    // The statuses rise with their gravity, so the largest one wins: results of 0, 2 and 1 give 2.
    status = std::max(status, Run_Scenario(file, options, base, out, err));
    std::fflush(out);
    std::fflush(err);
  }
  return status;
}

}  // namespace stillmark_host::cli
