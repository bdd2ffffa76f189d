// A long match with a short wait_time keeps the stand-in's memory bounded: the
// host's calls are not recorded while the match runs (and are again after
// it), the console keeps no command once the match has taken it, and a match
// that is not checked keeps only the counts of the lines it printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scenario_text_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tools/stillmark-host/match/match_plan.h"
#include "tools/stillmark-host/match/match_runner.h"
#include "tools/stillmark-host/match/scenario_parser.h"

namespace {

using simhost::StandIn;
using stillmark_host::match::OutputKind;

// Four idle players, each checked and paged every second for ten minutes.
std::string Long_Match() {
  std::string text =
      "map = \"Glasswater\"\n"
      "end = 600\n"
      "[settings]\n"
      "text = \"[General]\\nwait_time=1\\npm_marked_player_string=move\\n\"\n";
  const char* names[] = {"Kestrel", "Orrin", "Sable", "Wren"};
  for (int i = 0; i < 4; ++i) {
    text += "[[player]]\nname = \"" + std::string(names[i]) +
            "\"\nteam = " + std::to_string(i % 2) + "\nposition = [" + std::to_string(i * 300) +
            ", 0, 0]\n";
  }
  return text + scenario_text_fixture::Signature_Host();
}

TEST(MatchLongRun, KeepsNoHostCallAndNoConsoleHistory) {
  scratch_fixture::ScratchDirectory scratch;
  stillmark_host::match::Scenario scenario;
  stillmark_host::match::MatchPlan plan;
  stillmark_host::match::ScenarioError error;
  ASSERT_TRUE(
      stillmark_host::match::Parse_Scenario_Text(Long_Match(), "long.toml", ".", scenario, error) &&
      stillmark_host::match::Build_Match_Plan(scenario, plan, error))
      << error.Text();
  stillmark_host::match::MatchOutput output(stdout, true);
  ASSERT_TRUE(StandIn().call_log.Recording());
  stillmark_host::match::RunSettings settings;
  settings.keep_produced = false;
  const stillmark_host::match::MatchResult result =
      stillmark_host::match::Run_Match(scenario, plan, settings, output);
  ASSERT_TRUE(result.played) << result.error;
  EXPECT_TRUE(result.faults.empty());

  EXPECT_TRUE(result.produced.empty());
  const size_t reports = result.counts[static_cast<int>(OutputKind::SERVER_LOG)];
  const size_t pages = result.counts[static_cast<int>(OutputKind::CONSOLE)];
  // Every second from the first check at 4 s to the end, for each player.
  EXPECT_GE(reports, 4u * 590u);
  EXPECT_EQ(pages, reports);
  EXPECT_TRUE(StandIn().call_log.Calls().empty())
      << StandIn().call_log.Calls().size() << " host calls kept";
  EXPECT_EQ(StandIn().world.Console().Count(), 0u);
  EXPECT_TRUE(StandIn().call_log.Recording());
  EXPECT_EQ(StandIn().heap.Leak_Report(), "");
}

}  // namespace
