// stillmark-host's faults and sweep: the options that make the host refuse the
// plug-in's nth allocation, every one from the nth on, or the settings handle;
// the checking heap's refusals behind them; what a refused block or handle
// does to a match; and a sweep of a small scenario, every run clean.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "tests/support/cli_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scenario_text_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/status_line_fixture.h"
#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/cli/sweep_command.h"
#include "tools/stillmark-host/match/match_plan.h"
#include "tools/stillmark-host/match/match_runner.h"
#include "tools/stillmark-host/match/scenario_parser.h"

namespace {

using cli_fixture::Contents;
using cli_fixture::Parse;
using simhost::StandIn;
using stillmark_host::cli::CliOptions;
using stillmark_host::match::OutputKind;

// Tests the refusals at four depths: parsing the command line into CliOptions, the checking heap
// on its own, one match run through Play with a chosen HostFaults, and Run_Sweeps over a scenario
// file. The parsing tests stop at the options and run no match. Play builds a fresh scenario and
// plan for each call, but the heap behind it is the one StandIn() hands out, shared by the tests
// here. Its counters must therefore be read after Play returns and before anything else resets or
// uses that heap.
TEST(FaultOptions, SetTheHostsFaults) {
  CliOptions options;
  std::string error;
  // One call covers both ways of giving a value, as the next argument and after an equals sign,
  // plus a flag that takes none. Options may follow the scenario file.
  ASSERT_TRUE(
      Parse({"a.toml", "--fail-allocation", "7", "--fail-allocations-from=12", "--ini-fails"},
            options, error))
      << error;
  EXPECT_EQ(options.host.faults.fail_allocation, 7u);
  EXPECT_EQ(options.host.faults.fail_allocations_from, 12u);
  EXPECT_TRUE(options.host.faults.ini_loads_fail);
  CliOptions report;
  // A load report needs no scenario file, yet still accepts a refused allocation.
  EXPECT_TRUE(Parse({"--load-report", "--fail-allocation", "1"}, report, error)) << error;
  CliOptions sweep;
  EXPECT_TRUE(Parse({"--sweep", "--quiet", "a.toml", "b.toml"}, sweep, error)) << error;
  EXPECT_TRUE(sweep.sweep);
}

// Each row pairs arguments with a fragment of the expected message. Zero is refused because
// allocations are counted from 1. In the last row --sweep also lacks a scenario file, so the row
// fixes which of the two complaints is given.
TEST(FaultOptions, BadCommandLines) {
  struct Case {
    std::vector<const char*> args;
    const char* words;
  };
  const Case cases[] = {
      {{"a.toml", "--fail-allocation", "0"}, "bad value for --fail-allocation"},
      {{"a.toml", "--fail-allocation", "x1"}, "bad value for --fail-allocation"},
      {{"a.toml", "--fail-allocations-from"}, "--fail-allocations-from needs a value"},
      {{"a.toml", "--ini-fails=yes"}, "unknown option --ini-fails"},
      {{"--sweep"}, "no scenario file given"},
      {{"--sweep", "--check", "a.toml"}, "--sweep refuses the allocations itself"},
      {{"--sweep", "--fail-allocation", "3", "a.toml"}, "--sweep refuses the allocations itself"},
      {{"--sweep", "--ini-fails", "a.toml"}, "--sweep refuses the allocations itself"},
      {{"--load-report", "--sweep"}, "--load-report takes no scenario files"},
  };
  for (const Case& c : cases) {
    CliOptions options;
    std::string error;
    EXPECT_FALSE(Parse(c.args, options, error)) << c.words;
    // A search, not an equality, so the message may carry more text around the fragment.
    EXPECT_NE(error.find(c.words), std::string::npos) << error;
  }
}

// Resets the shared heap on both sides of each test, so that neither a pending refusal nor a count
// passes from one test to another.
class HeapRefusals : public testing::Test {
 protected:
  void SetUp() override { StandIn().heap.Reset(); }
  void TearDown() override { StandIn().heap.Reset(); }
  simhost::CheckingHeap& heap = StandIn().heap;
};

// With the limit at 3, calls 1 and 2 get blocks and calls 3 to 6 get null: 4 failures out of 6
// counted allocations, since a refused request counts too.
TEST_F(HeapRefusals, FromTheNthOnEveryAllocationIsRefused) {
  heap.Fail_Allocations_From(3);
  std::vector<void*> blocks;
  for (int i = 0; i < 6; ++i) blocks.push_back(heap.Allocate(4));
  EXPECT_NE(blocks[0], nullptr);
  EXPECT_NE(blocks[1], nullptr);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(blocks[i], nullptr) << i;
  EXPECT_EQ(heap.Failed_Allocations(), 4u);
  EXPECT_EQ(heap.Plugin_Allocations(), 6u);
  // Four of these pointers are null; releasing them must not be recorded as an error.
  for (void* block : blocks) heap.Release(block);
  EXPECT_TRUE(heap.Errors().empty());
}

// The host's own blocks are neither refused nor counted: the nth allocation
// is always the plug-in's nth.
TEST_F(HeapRefusals, TheHostsOwnBlocksAreNeitherRefusedNorCounted) {
  heap.Fail_Allocation(2);
  void* first = heap.Allocate(4);
  void* host_block = heap.Allocate(4, true);
  // The plug-in's second request, though the heap's third: had the host's block been counted, that
  // one would have been refused instead.
  void* second = heap.Allocate(4);
  void* third = heap.Allocate(4);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(host_block, nullptr);
  EXPECT_EQ(second, nullptr);
  // Fail_Allocation refuses a single request, so the next one succeeds.
  EXPECT_NE(third, nullptr);
  EXPECT_EQ(heap.Plugin_Allocations(), 3u);
  // The overall count does take in the host's block: 3 from the plug-in and 1 from the host.
  EXPECT_EQ(heap.Allocations(), 4u);
  heap.Release(first);
  heap.Release(host_block);
  heap.Release(third);
}

// Two players on Glasswater; the game log is written.
const std::string SMALL =
    "map = \"Glasswater\"\n"
    "end = 12\n"
    "[log]\n"
    "write_general_log = true\n"
    "[settings]\n"
    "text = \"[General]\\nwait_time=5\\npm_marked_player_string=move\\n\"\n" +
    scenario_text_fixture::Kestrel_And_Orrin() + scenario_text_fixture::Signature_Host();

stillmark_host::match::MatchResult Play(const simhost::HostFaults& faults) {
  stillmark_host::match::Scenario scenario;
  stillmark_host::match::MatchPlan plan;
  stillmark_host::match::ScenarioError error;
  // The && keeps a plan from being built out of a scenario that failed to parse. EXPECT is used
  // because ASSERT cannot return from a function with a result; a failure is recorded and the run
  // goes on.
  EXPECT_TRUE(
      stillmark_host::match::Parse_Scenario_Text(SMALL, "small.toml", ".", scenario, error) &&
      stillmark_host::match::Build_Match_Plan(scenario, plan, error))
      << error.Text();
  stillmark_host::match::RunSettings settings;
  settings.host.faults = faults;
  stillmark_host::match::MatchOutput output(stdout, true);
  return stillmark_host::match::Run_Match(scenario, plan, settings, output);
}

// Keeps the order in which the lines were produced, so index 0 is the first line of that kind.
std::vector<std::string> Texts(const stillmark_host::match::MatchResult& result, OutputKind kind) {
  std::vector<std::string> texts;
  for (const auto& line : result.produced) {
    if (line.kind == kind) texts.push_back(line.text);
  }
  return texts;
}

TEST(FaultMatch, TheFirstBlockRefusedLeavesThePluginIdleAndSaysSo) {
  simhost::HostFaults faults;
  faults.fail_allocation = 1;
  const stillmark_host::match::MatchResult result = Play(faults);
  ASSERT_TRUE(result.played) << result.error;
  EXPECT_TRUE(result.faults.empty());
  // Compares the whole list: the game log holds this one line and no other.
  EXPECT_EQ(Texts(result, OutputKind::GAME_LOG),
            std::vector<std::string>{status_line_fixture::No_Settings_Line()});
  EXPECT_TRUE(Texts(result, OutputKind::SERVER_LOG).empty());
  EXPECT_EQ(StandIn().heap.Failed_Allocations(), 1u);
}

TEST(FaultMatch, EveryBlockRefusedFromTheStartIsACleanIdleMatch) {
  simhost::HostFaults faults;
  faults.fail_allocations_from = 1;
  const stillmark_host::match::MatchResult result = Play(faults);
  ASSERT_TRUE(result.played) << result.error;
  EXPECT_TRUE(result.faults.empty());
  EXPECT_TRUE(Texts(result, OutputKind::SERVER_LOG).empty());
  // Ties the two counters together without fixing how often the plug-in asks.
  EXPECT_EQ(StandIn().heap.Failed_Allocations(), StandIn().heap.Plugin_Allocations());
}

TEST(FaultMatch, NoSettingsHandleGivesTheDefaults) {
  simhost::HostFaults faults;
  faults.ini_loads_fail = true;
  const stillmark_host::match::MatchResult result = Play(faults);
  ASSERT_TRUE(result.played) << result.error;
  EXPECT_TRUE(result.faults.empty());
  const std::vector<std::string> game_log = Texts(result, OutputKind::GAME_LOG);
  // Stops here on an empty log, since reading element 0 below would be undefined.
  ASSERT_FALSE(game_log.empty());
  EXPECT_EQ(game_log[0],
            "_GENERAL stillmark.ini was found but could not be loaded; the defaults are in use");
}

TEST(Sweep, EveryAllocationRefusedInTurnEndsClean) {
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary("small.toml", SMALL);
  CliOptions options;
  options.sweep = true;
  options.scenarios = {"small.toml"};
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_TRUE(out != nullptr && err != nullptr);
  EXPECT_EQ(stillmark_host::cli::Run_Sweeps(options, out, err), 0);
  const std::string printed = Contents(out);
  EXPECT_EQ(Contents(err), "");
  unsigned long long allocations = 0;
  unsigned long long runs = 0;
  // sscanf returns the number of values converted, so 2 means both counts were read.
  ASSERT_EQ(std::sscanf(printed.c_str(), "sweep small.toml: %llu allocation(s), %llu run(s)",
                        &allocations, &runs),
            2)
      << printed;
  EXPECT_GE(allocations, 4u);  // at least the settings, their names and the hook record
  // The total must follow the printed allocation count: 4 allocations call for 10 runs, so a sweep
  // that passed over one would fall short.
  EXPECT_EQ(runs, 2 * allocations + 2);
  EXPECT_NE(printed.find("all clean\n"), std::string::npos) << printed;
}

}  // namespace
