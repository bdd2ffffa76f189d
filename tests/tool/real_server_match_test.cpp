// A whole match in a host whose placeholder addresses hold other code, as a
// real server's do, set by the scenario's [host] table: it runs clean, no call
// reaches a placeholder's function, the reports carry position, facing and
// shots only, the settings come from stillmark.ini through the system reader,
// and no page goes out; the same match without [host], and in the moved
// layout without an address file, is this one. The same match with the
// signatures in place is the match with every binding. And the [host] table
// read strictly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/contract/binding.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/status_line_fixture.h"
#include "tools/stillmark-host/match/match_plan.h"
#include "tools/stillmark-host/match/match_runner.h"
#include "tools/stillmark-host/match/scenario_parser.h"

namespace {

using stillmark_host::match::MatchResult;
using stillmark_host::match::OutputKind;
using stillmark_host::match::RunSettings;

// Kestrel idle beside the refinery, Wren running and scoring; checks at 13
// and 23 s; paging on; the map's section sets the wait.
const std::string MATCH_BODY =
    "map = \"Glasswater\"\n"
    "end = 25\n"
    "[log]\n"
    "prefix = \"game\"\n"
    "[settings]\n"
    "text = \"[General]\\nwait_time=30\\npm_marked_player_string=move\\n"
    "[Glasswater]\\nwait_time=10\\n\"\n"
    "[[team]]\n"
    "number = 0\n"
    "buildings = [{ kind = \"refinery\", position = [0, 0, 0] }]\n"
    "[[player]]\n"
    "name = \"Kestrel\"\n"
    "team = 0\n"
    "position = [10, 0, 0]\n"
    "score = 40\n"
    "[[player]]\n"
    "name = \"Wren\"\n"
    "team = 0\n"
    "position = [-300, 0, 0]\n"
    "[[event]]\n"
    "at = 8\n"
    "player = \"Wren\"\n"
    "move_by = [20, 0, 0]\n"
    "turn_by = 30\n"
    "add_score = 10\n"
    "[[event]]\n"
    "at = 18\n"
    "player = \"Wren\"\n"
    "move_by = [20, 0, 0]\n"
    "turn_by = 30\n"
    "add_score = 10\n";

const std::string FOREIGN_HOST = "[host]\nplaceholder_code = \"foreign\"\n";

std::vector<std::string> Texts(const MatchResult& result, OutputKind kind) {
  std::vector<std::string> texts;
  for (const auto& line : result.produced) {
    if (line.kind == kind) texts.push_back(line.text);
  }
  return texts;
}

class RealServerMatch : public testing::Test {
 protected:
  MatchResult Play(const std::string& text, const RunSettings& settings = {}) {
    stillmark_host::match::Scenario scenario;
    stillmark_host::match::MatchPlan plan;
    stillmark_host::match::ScenarioError error;
    EXPECT_TRUE(
        stillmark_host::match::Parse_Scenario_Text(text, "real.toml", ".", scenario, error) &&
        stillmark_host::match::Build_Match_Plan(scenario, plan, error))
        << error.Text();
    stillmark_host::match::MatchOutput output(stdout, true);
    return stillmark_host::match::Run_Match(scenario, plan, settings, output);
  }

  scratch_fixture::ScratchDirectory scratch_;
};

TEST_F(RealServerMatch, RunsCleanOnTheKnownAddressesAlone) {
  const MatchResult result = Play(MATCH_BODY + FOREIGN_HOST);
  ASSERT_TRUE(result.played) << result.error;
  EXPECT_EQ(result.faults, std::vector<std::string>{});
  EXPECT_EQ(Texts(result, OutputKind::SERVER_LOG),
            (std::vector<std::string>{
                "[AFK] Kestrel's position(count: 1) facing(count: 1) shots fired with "
                "infantry(count: 1) hasn't changed.",
                "[AFK] Kestrel's position(count: 2) facing(count: 2) shots fired with "
                "infantry(count: 2) hasn't changed.",
            }));
  EXPECT_EQ(Texts(result, OutputKind::CONSOLE), std::vector<std::string>{});
  EXPECT_EQ(Texts(result, OutputKind::GAME_LOG),
            (std::vector<std::string>{
                "_GENERAL New settings detected and loaded from stillmark.ini!",
                status_line_fixture::Status_Line(
                    {.left_out = "Host_Console_Input, Read_Player_Score, Read_Player_Team, "
                                 "Get_Game_Data, Team_Base_Of, Find_Base_Building, Load_Host_Ini, "
                                 "Release_Host_Ini, Get_Ini_Int, Get_Ini_Bool, Get_Ini_String",
                     .source = "the system INI reader",
                     .values = {{"wait_time", "10"}, {"pm_marked_player_string", "move"}}}),
                // What the settings ask for that the bindings left out prevent.
                "_GENERAL Stillmark 1.0: the page needs Host_Console_Input, left out in this host "
                "build; a row in stillmark_addresses.ini can give it",
                "_GENERAL Stillmark 1.0: the score threshold needs Read_Player_Score, left out in "
                "this host build; a row in stillmark_addresses.ini can give it",
                "_GENERAL Stillmark 1.0: the dead-building rules need Team_Base_Of and "
                "Find_Base_Building, left out in this host build; a row in "
                "stillmark_addresses.ini can give them"}));
  // Only the known addresses were called; the placeholders' functions never.
  for (simhost::Binding binding : simhost::ALL_BINDINGS) {
    if (!simhost::Is_Placeholder(binding)) continue;
    EXPECT_EQ(simhost::StandIn().call_log.Count(simhost::Binding_Name(binding)), 0u)
        << simhost::Binding_Name(binding);
  }
  EXPECT_GT(simhost::StandIn().call_log.Count("Find_Player_Record"), 0u);
}

TEST_F(RealServerMatch, WithTheSignaturesInPlaceEveryBindingWorks) {
  const MatchResult result = Play(MATCH_BODY + "[host]\nplaceholder_code = \"signature\"\n");
  ASSERT_TRUE(result.played) << result.error;
  EXPECT_EQ(result.faults, std::vector<std::string>{});
  EXPECT_EQ(Texts(result, OutputKind::SERVER_LOG),
            (std::vector<std::string>{
                "[AFK] Kestrel's position(count: 1, near Refinery) score(40, count: 1) "
                "facing(count: 1) shots fired with infantry(count: 1) hasn't changed.",
                "[AFK] Kestrel's position(count: 2, near Refinery) score(40, count: 2) "
                "facing(count: 2) shots fired with infantry(count: 2) hasn't changed.",
            }));
  EXPECT_EQ(Texts(result, OutputKind::CONSOLE),
            (std::vector<std::string>{"ppage 1 move", "ppage 1 move"}));
}

// A real server's code is what a scenario gets without [host]; the moved
// layout without an address file gives the plug-in no more than that.
TEST_F(RealServerMatch, WithoutHostTableOrInTheMovedLayoutTheRealServersMatch) {
  const MatchResult foreign = Play(MATCH_BODY + FOREIGN_HOST);
  for (const std::string& host : {std::string(), std::string("[host]\nlayout = \"moved\"\n")}) {
    const MatchResult result = Play(MATCH_BODY + host);
    ASSERT_TRUE(result.played) << result.error;
    EXPECT_EQ(result.faults, std::vector<std::string>{}) << host;
    ASSERT_EQ(result.produced.size(), foreign.produced.size()) << host;
    for (size_t i = 0; i < result.produced.size(); ++i) {
      EXPECT_EQ(result.produced[i].text, foreign.produced[i].text) << host;
    }
  }
}

// The operator's command line replaces the scenario's [host].
TEST_F(RealServerMatch, TheCommandLinesPlaceholderCodeWins) {
  RunSettings settings;
  settings.placeholder_code_override = true;  // signatures, as the options' default
  const MatchResult result = Play(MATCH_BODY + FOREIGN_HOST, settings);
  ASSERT_TRUE(result.played) << result.error;
  EXPECT_EQ(Texts(result, OutputKind::CONSOLE),
            (std::vector<std::string>{"ppage 1 move", "ppage 1 move"}));

  settings.host.image.foreign_bindings.set(static_cast<size_t>(simhost::Binding::Team_Base_Of));
  const MatchResult one = Play(MATCH_BODY, settings);
  ASSERT_TRUE(one.played) << one.error;
  EXPECT_EQ(Texts(one, OutputKind::SERVER_LOG).at(0),
            "[AFK] Kestrel's position(count: 1) score(40, count: 1) facing(count: 1) shots fired "
            "with infantry(count: 1) hasn't changed.");
}

TEST(HostTable, IsReadStrictly) {
  struct Case {
    const char* table;
    const char* words;  // of the error, or null for a good table
  };
  const Case cases[] = {
      {"[host]\nplaceholder_code = \"foreign\"\n", nullptr},
      {"[host]\nlayout = \"moved\"\n", nullptr},
      {"[host]\nforeign_bindings = [\"Get_Game_Data\", \"Get_Ini_Int\"]\n", nullptr},
      {"[host]\nplaceholder_code = \"other\"\n", "must be \"foreign\", \"signature\" or \"moved\""},
      {"[host]\nlayout = \"Moved\"\n", "\"layout\" must be"},
      {"[host]\nlayout = \"moved\"\nplaceholder_code = \"moved\"\n", "not both"},
      {"[host]\nplaceholder_code = 1\n", "placeholder_code"},
      {"[host]\nforeign_bindings = \"Get_Game_Data\"\n", "must be a list of binding names"},
      {"[host]\nforeign_bindings = [\"Get_Data\"]\n", "names a binding the address book has not"},
      {"[host]\nforeign_bindings = [\"Host_Free\"]\n", "is a known address, not a placeholder"},
      {"[host]\nbuild = 4\n", "build"},
  };
  for (const Case& c : cases) {
    stillmark_host::match::Scenario scenario;
    stillmark_host::match::ScenarioError error;
    const std::string text = std::string("map = \"Glasswater\"\nend = 5\n") + c.table;
    const bool parsed =
        stillmark_host::match::Parse_Scenario_Text(text, "host.toml", ".", scenario, error);
    if (c.words == nullptr) {
      EXPECT_TRUE(parsed) << c.table << error.Text();
    } else {
      EXPECT_FALSE(parsed) << c.table;
      EXPECT_NE(error.Text().find(c.words), std::string::npos) << error.Text();
      EXPECT_GE(error.line, 4) << c.table;
    }
  }
  stillmark_host::match::Scenario scenario;
  stillmark_host::match::ScenarioError error;
  ASSERT_TRUE(stillmark_host::match::Parse_Scenario_Text(
      "map = \"G\"\nend = 5\n[host]\nforeign_bindings = [\"Get_Ini_Int\", \"Team_Base_Of\"]\n",
      "host.toml", ".", scenario, error));
  EXPECT_EQ(scenario.host.placeholder_code, simhost::PlaceholderCode::Foreign);
  EXPECT_EQ(scenario.host.foreign_bindings,
            (std::vector<simhost::Binding>{simhost::Binding::Get_Ini_Int,
                                           simhost::Binding::Team_Base_Of}));
}

}  // namespace
