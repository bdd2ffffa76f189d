// A whole match with each placeholder binding left out alone (its address
// holds other code, as on a real server), with every placeholder left out,
// and in builds 4 and none: nothing calls through an empty binding, nothing
// crashes or leaks, and the plug-in does without what it lost. No console: no
// page, the report still written. No score: no score piece, no report for a
// score. No team or buildings: no ", near ..." text, and without the
// buildings the dead-refinery rule does not apply. No game data: the players
// are counted by the detectors the host holds. No host INI: the system
// reader. No memory at all: nothing but one line saying so.
#include <gtest/gtest.h>

#include <algorithm>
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

using simhost::Binding;
using stillmark_host::match::MatchResult;
using stillmark_host::match::OutputKind;
using stillmark_host::match::RunSettings;

// Kestrel stands beside team 0's refinery, Sable beside team 1's, which falls
// at 15 s; checks at 13 and 23 s, paging on, the dead-refinery rule on.
const char* const MATCH =
    "map = \"Glasswater\"\n"
    "end = 25\n"
    "[log]\n"
    "prefix = \"game\"\n"
    "[settings]\n"
    "text = \"[General]\\nwait_time=10\\nscore_threshold=1\\npm_afk_marked_player=true\\n"
    "no_pointscheck_dead_ref=true\\npm_marked_player_string=move\\n\"\n"
    "[[team]]\n"
    "number = 0\n"
    "buildings = [{ kind = \"refinery\", position = [0, 0, 0] }]\n"
    "[[team]]\n"
    "number = 1\n"
    "buildings = [{ kind = \"refinery\", position = [200, 0, 0], destroyed_at = 15 }]\n"
    "[[player]]\n"
    "name = \"Kestrel\"\n"
    "team = 0\n"
    "position = [10, 0, 0]\n"
    "score = 40\n"
    "[[player]]\n"
    "name = \"Sable\"\n"
    "team = 1\n"
    "position = [210, 0, 0]\n"
    "score = 75\n";

// What the plug-in still has in a case.
struct Has {
  bool page;
  bool score;
  bool near;
  bool dead_rule;  // the refinery's fall takes Sable's score piece away
};

struct LeftOutCase {
  const char* label;
  int build;
  std::vector<Binding> foreign;  // placeholders holding other code
  Has has;
  const char* left_out;         // as the status line names them
  const char* settings_source;  // as the status line names it
};

void PrintTo(const LeftOutCase& c, std::ostream* out) { *out << c.label; }

std::string Report(const std::string& name, int count, int score, const Has& has, bool dead) {
  const std::string n = std::to_string(count);
  std::string line = "[AFK] " + name + "'s position(count: " + n;
  if (has.near) line += ", near Refinery";
  line += ")";
  if (has.score && !(dead && has.dead_rule)) {
    line += " score(" + std::to_string(score) + ", count: " + n + ")";
  }
  return line + " facing(count: " + n + ") shots fired with infantry(count: " + n +
         ") hasn't changed.";
}

std::vector<std::string> Texts(const MatchResult& result, OutputKind kind) {
  std::vector<std::string> texts;
  for (const auto& line : result.produced) {
    if (line.kind == kind) texts.push_back(line.text);
  }
  return texts;
}

MatchResult Play(int build, const std::vector<Binding>& foreign) {
  stillmark_host::match::Scenario scenario;
  stillmark_host::match::MatchPlan plan;
  stillmark_host::match::ScenarioError error;
  EXPECT_TRUE(
      stillmark_host::match::Parse_Scenario_Text(MATCH, "left_out.toml", ".", scenario, error) &&
      stillmark_host::match::Build_Match_Plan(scenario, plan, error))
      << error.Text();
  RunSettings settings;
  settings.host.image = simhost::Layout_For_Build(build);
  for (Binding binding : foreign) {
    settings.host.image.foreign_bindings.set(static_cast<size_t>(binding));
  }
  settings.placeholder_code_override = true;
  stillmark_host::match::MatchOutput output(stdout, true);
  return stillmark_host::match::Run_Match(scenario, plan, settings, output);
}

constexpr Has EVERYTHING{true, true, true, true};
const char* const HOST_INI = "the host's INI";
const char* const SYSTEM_INI = "the system INI reader";
const char* const PLACEHOLDERS =
    "Host_Console_Input, Read_Player_Score, Read_Player_Team, Get_Game_Data, Team_Base_Of, "
    "Find_Base_Building, Load_Host_Ini, Release_Host_Ini, Get_Ini_Int, Get_Ini_Bool, "
    "Get_Ini_String";

const LeftOutCase CASES[] = {
    {"all bound", 0, {}, EVERYTHING, "none", HOST_INI},
    {"Host_Console_Input",
     0,
     {Binding::Host_Console_Input},
     {false, true, true, true},
     "Host_Console_Input",
     HOST_INI},
    {"Read_Player_Score",
     0,
     {Binding::Read_Player_Score},
     {true, false, true, true},
     "Read_Player_Score",
     HOST_INI},
    {"Read_Player_Team",
     1,
     {Binding::Read_Player_Team},
     {true, true, false, true},
     "Read_Player_Team",
     HOST_INI},
    {"Get_Game_Data", 0, {Binding::Get_Game_Data}, EVERYTHING, "Get_Game_Data", HOST_INI},
    {"Team_Base_Of",
     0,
     {Binding::Team_Base_Of},
     {true, true, false, false},
     "Team_Base_Of",
     HOST_INI},
    {"Find_Base_Building",
     1,
     {Binding::Find_Base_Building},
     {true, true, false, false},
     "Find_Base_Building",
     HOST_INI},
    {"Load_Host_Ini", 0, {Binding::Load_Host_Ini}, EVERYTHING, "Load_Host_Ini", SYSTEM_INI},
    {"Release_Host_Ini",
     1,
     {Binding::Release_Host_Ini},
     EVERYTHING,
     "Release_Host_Ini",
     SYSTEM_INI},
    {"Get_Ini_Int", 0, {Binding::Get_Ini_Int}, EVERYTHING, "Get_Ini_Int", SYSTEM_INI},
    {"Get_Ini_Bool", 0, {Binding::Get_Ini_Bool}, EVERYTHING, "Get_Ini_Bool", SYSTEM_INI},
    {"Get_Ini_String", 1, {Binding::Get_Ini_String}, EVERYTHING, "Get_Ini_String", SYSTEM_INI},
    {"every placeholder",
     0,
     {Binding::Host_Console_Input, Binding::Read_Player_Score, Binding::Read_Player_Team,
      Binding::Get_Game_Data, Binding::Team_Base_Of, Binding::Find_Base_Building,
      Binding::Load_Host_Ini, Binding::Release_Host_Ini, Binding::Get_Ini_Int,
      Binding::Get_Ini_Bool, Binding::Get_Ini_String},
     {false, false, false, false},
     PLACEHOLDERS,
     SYSTEM_INI},
    // Only the memory operations: the player look-up is gone too, so the
    // shots read 0 and stay unchanged.
    {"build 4",
     4,
     {},
     {false, false, false, false},
     "Host_Console_Input, Find_Player_Record, Read_Player_Score, Read_Player_Team, "
     "Get_Game_Data, Team_Base_Of, Find_Base_Building, Load_Host_Ini, Release_Host_Ini, "
     "Get_Ini_Int, Get_Ini_Bool, Get_Ini_String",
     SYSTEM_INI},
};

class LeftOutBindingMatch : public testing::TestWithParam<LeftOutCase> {
 protected:
  scratch_fixture::ScratchDirectory scratch_;
};

TEST_P(LeftOutBindingMatch, DoesWithoutItAndNeverCallsIt) {
  const LeftOutCase& c = GetParam();
  const MatchResult result = Play(c.build, c.foreign);
  ASSERT_TRUE(result.played) << result.error;
  EXPECT_EQ(result.faults, std::vector<std::string>{});

  EXPECT_EQ(Texts(result, OutputKind::SERVER_LOG), (std::vector<std::string>{
                                                       Report("Kestrel", 1, 40, c.has, false),
                                                       Report("Sable", 1, 75, c.has, false),
                                                       Report("Kestrel", 2, 40, c.has, false),
                                                       Report("Sable", 2, 75, c.has, true),
                                                   }));
  const std::vector<std::string> pages{"ppage 1 move", "ppage 2 move", "ppage 1 move",
                                       "ppage 2 move"};
  EXPECT_EQ(Texts(result, OutputKind::CONSOLE), c.has.page ? pages : std::vector<std::string>{});

  const std::vector<std::string> game_log = Texts(result, OutputKind::GAME_LOG);
  ASSERT_GE(game_log.size(), 2u);
  EXPECT_EQ(game_log[0], "_GENERAL New settings detected and loaded from stillmark.ini!");
  const std::string status = game_log[1];
  // Then one line for each thing the settings ask for that a binding left out prevents.
  for (size_t i = 2; i < game_log.size(); ++i) {
    EXPECT_NE(game_log[i].find(", left out in this host build; a row in stillmark_addresses.ini"),
              std::string::npos)
        << game_log[i];
  }
  EXPECT_NE(status.find("; bindings left out: " + std::string(c.left_out) +
                        "; no stillmark_addresses.ini; settings from " + c.settings_source +
                        ", map section Glasswater;"),
            std::string::npos)
      << status;

  // Nothing reached the stand-in's function behind a binding left out.
  for (Binding binding : simhost::ALL_BINDINGS) {
    const bool left_out = simhost::Binding_Kind(binding, c.build) == AddressKind::NONE ||
                          std::find(c.foreign.begin(), c.foreign.end(), binding) != c.foreign.end();
    if (!left_out) continue;
    EXPECT_EQ(simhost::StandIn().call_log.Count(simhost::Binding_Name(binding)), 0u)
        << simhost::Binding_Name(binding);
  }
}

INSTANTIATE_TEST_SUITE_P(Bindings, LeftOutBindingMatch, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<LeftOutCase>& info) {
                           std::string name = info.param.label;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// No build: no memory, so no settings and no detector; one line says so.
TEST(LeftOutBindingMatchNoBuild, WritesOneLineAndNothingElse) {
  scratch_fixture::ScratchDirectory scratch;
  const MatchResult result = Play(HOST_BUILD_NONE, {});
  ASSERT_TRUE(result.played) << result.error;
  EXPECT_EQ(result.faults, std::vector<std::string>{});
  EXPECT_EQ(Texts(result, OutputKind::SERVER_LOG), std::vector<std::string>{});
  EXPECT_EQ(Texts(result, OutputKind::CONSOLE), std::vector<std::string>{});
  EXPECT_EQ(
      Texts(result, OutputKind::GAME_LOG),
      std::vector<std::string>{status_line_fixture::No_Settings_Line(HOST_BUILD_NONE, "all")});
  // Every binding is empty: none of the stand-in's functions behind them ran.
  for (Binding binding : simhost::ALL_BINDINGS) {
    EXPECT_EQ(simhost::StandIn().call_log.Count(simhost::Binding_Name(binding)), 0u)
        << simhost::Binding_Name(binding);
  }
}

}  // namespace
