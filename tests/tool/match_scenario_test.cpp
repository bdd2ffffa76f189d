// Reading scenario files: what a good file gives, and for bad files the line,
// column and words of the problem an operator is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/stillmark-host/match/scenario_parser.h"

namespace {

using stillmark_host::match::Action;
using stillmark_host::match::Parse_Scenario_Text;
using stillmark_host::match::Scenario;
using stillmark_host::match::ScenarioError;

// Every bad case starts from this head: lines 1 to 7.
const std::string HEAD =
    "map = \"Dunmoor\"\n"
    "end = 60\n"
    "[[player]]\n"
    "name = \"Kestrel\"\n"
    "team = 0\n"
    "position = [1, 2, 3]\n"
    "\n";

// The name passed here is the one that error.file and the start of error.Text() must carry in the
// bad cases below.
bool Parse(const std::string& text, Scenario& scenario, ScenarioError& error) {
  return Parse_Scenario_Text(text, "match.toml", ".", scenario, error);
}

TEST(MatchScenario, AGoodFileGivesTheMatchAsWritten) {
  const std::string text = HEAD +
                           "[[player]]\n"
                           "name = \"Orrin\"\n"
                           "id = 1\n"
                           "team = 1\n"
                           "position = [0, 0, 0]\n"
                           "facing = 90.5\n"
                           "score = 120\n"
                           "joins_at = 4\n"
                           "[log]\n"
                           "write_general_log = 0\n"
                           "echo_general_log = 64\n"
                           "prefix = \"logs/game\"\n"
                           "[settings]\n"
                           "text = \"[General]\"\n"
                           "[[team]]\n"
                           "number = 1\n"
                           "buildings = [{ kind = \"defence_tower\", position = [5, 0, 5] },\n"
                           "             { kind = 7, position = [0, 0, 0], destroyed_at = 30 }]\n"
                           "[[vehicle]]\n"
                           "name = \"Hauler\"\n"
                           "team = 1\n"
                           "position = [9, 9, 9]\n"
                           "[[event]]\n"
                           "at = 12.5\n"
                           "player = \"Orrin\"\n"
                           "leave = true\n"
                           "chat = \"gg\"\n"
                           "move_by = [1, 0, 0]\n";
  Scenario scenario;
  ScenarioError error;
  ASSERT_TRUE(Parse(text, scenario, error)) << error.Text();
  EXPECT_EQ(scenario.map, "Dunmoor");
  EXPECT_EQ(scenario.end, 60.0);
  ASSERT_EQ(scenario.players.size(), 2u);
  // Orrin asked for id 1, so Kestrel, without an id of its own, gets 2.
  EXPECT_EQ(scenario.players[0].id, 2);
  EXPECT_EQ(scenario.players[1].id, 1);
  // 90.5 has an exact float value, so plain equality works; a value such as 90.1 would need a
  // float literal on both sides of the conversion to match.
  EXPECT_EQ(scenario.players[1].facing, 90.5f);
  EXPECT_EQ(scenario.players[1].score, 120.0f);
  EXPECT_EQ(scenario.players[1].joins_at, 4.0);
  EXPECT_EQ(scenario.players[0].position.z, 3.0f);
  EXPECT_EQ(scenario.log.write_general_log, 0);
  EXPECT_EQ(scenario.log.echo_general_log, 64);
  EXPECT_EQ(scenario.log.prefix, "logs/game");
  EXPECT_EQ(scenario.settings.kind, stillmark_host::match::SettingsSource::Kind::TEXT);
  ASSERT_EQ(scenario.teams.size(), 1u);
  ASSERT_EQ(scenario.teams[0].buildings.size(), 2u);
  // A building's kind may be written as a name or a number: "defence_tower" is turned into 9,
  // while the 7 below passes through as it stands.
  EXPECT_EQ(scenario.teams[0].buildings[0].kind, 9);
  EXPECT_EQ(scenario.teams[0].buildings[1].kind, 7);
  EXPECT_EQ(scenario.teams[0].buildings[1].destroyed_at, 30.0);
  ASSERT_EQ(scenario.vehicles.size(), 1u);
  // No [expect] table was written. The flag is what separates this from a table whose lists are
  // empty.
  EXPECT_FALSE(scenario.expect.present);
  // Several actions of one event come in the order of the action table,
  // whatever their order in the file, each with the line of its key.
  ASSERT_EQ(scenario.events.size(), 3u);
  EXPECT_EQ(scenario.events[0].action, Action::MOVE_BY);
  EXPECT_EQ(scenario.events[0].line, 35);
  EXPECT_EQ(scenario.events[1].action, Action::CHAT);
  EXPECT_EQ(scenario.events[1].text, "gg");
  EXPECT_EQ(scenario.events[2].action, Action::LEAVE);
  EXPECT_EQ(scenario.events[2].line, 33);
  // One [[event]] table became three entries, and each must have its own copy of the shared time
  // and player.
  for (const auto& event : scenario.events) {
    EXPECT_EQ(event.at, 12.5);
    EXPECT_EQ(event.player, 1u);
  }
}

// "b" before "a" shows that the list is not sorted. An empty console list and a game_log that is
// not mentioned both read as empty vectors.
TEST(MatchScenario, ExpectationsAreReadInOrder) {
  Scenario scenario;
  ScenarioError error;
  ASSERT_TRUE(
      Parse(HEAD + "[expect]\nserver_log = [\"b\", \"a\"]\nconsole = []\n", scenario, error))
      << error.Text();
  EXPECT_TRUE(scenario.expect.present);
  EXPECT_EQ(scenario.expect.server_log, (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(scenario.expect.console.empty());
  EXPECT_TRUE(scenario.expect.game_log.empty());
}

// One faulty scenario and the place where its error must be reported. Lines and columns count from
// 1, which leaves 0 free to mean that the column is not compared. The words need only occur
// somewhere in the message, so the rest of its wording may change.
struct BadCase {
  const char* name;
  std::string text;
  int line;
  int column;  // 0: not checked
  const char* words;
};

class BadScenario : public testing::TestWithParam<BadCase> {};

TEST_P(BadScenario, IsNamedByLineAndProblem) {
  const BadCase& bad = GetParam();
  Scenario scenario;
  ScenarioError error;
  // This has to stop the test when the text is accepted, since the checks below would otherwise
  // look at an error that was not filled in.
  ASSERT_FALSE(Parse(bad.text, scenario, error));
  EXPECT_EQ(error.file, "match.toml");
  EXPECT_EQ(error.line, bad.line) << error.Text();
  if (bad.column != 0) {
    EXPECT_EQ(error.column, bad.column) << error.Text();
  }
  EXPECT_NE(error.message.find(bad.words), std::string::npos) << error.Text();
  EXPECT_EQ(error.Text().rfind("match.toml:" + std::to_string(bad.line) + ":", 0), 0u)
      << error.Text();
}

std::string Event(const std::string& body) {
  return HEAD + "[[event]]\nat = 5\nplayer = \"Kestrel\"\n" + body;  // body from line 11
}

const BadCase BAD_CASES[] = {
    {"TomlSyntax", HEAD + "[[event]\n", 8, 0, ""},
    {"MissingMap", "end = 5\n", 1, 0, "needs \"map\""},
    {"MissingPlayerKey", "map = \"x\"\nend = 5\n[[player]]\nname = \"A\"\nteam = 0\n", 3, 0,
     "[[player]] needs \"position\""},
    {"MisspeltActionKey", Event("moev_to = [1, 2, 3]\n"), 11, 1, "unknown key \"moev_to\""},
    {"MisspeltTopKey", "ende = 5\n" + HEAD, 1, 1, "unknown key \"ende\" in the scenario"},
    {"UnknownPlayer", HEAD + "[[event]]\nat = 5\nplayer = \"Kestral\"\nchat = \"x\"\n", 10, 10,
     "unknown player \"Kestral\""},
    {"NegativeTime", HEAD + "[[event]]\nat = -1\nplayer = \"Kestrel\"\nchat = \"x\"\n", 9, 6,
     "must not be negative"},
    {"TimeIsNotANumber", HEAD + "[[event]]\nat = \"soon\"\nplayer = \"Kestrel\"\n", 9, 6,
     "\"at\" must be a number"},
    {"EventAfterTheEnd", HEAD + "[[event]]\nat = 61\nplayer = \"Kestrel\"\nchat = \"x\"\n", 9, 6,
     "after the end of the match (end = 60 s)"},
    {"EventWithoutAction", Event(""), 8, 0, "needs one of move_to"},
    {"PositionOfTwoNumbers", Event("move_to = [1, 2]\n"), 11, 0, "three numbers"},
    {"PositionWithAText", Event("move_to = [1, \"2\", 3]\n"), 11, 0, "three numbers"},
    {"NoShots", Event("fire = 0\n"), 11, 0, "1 shot or more"},
    {"UnknownPurchase", Event("buy = \"tank\"\n"), 11, 0, "\"vehicle\", \"character\" or"},
    {"UnknownVehicle", Event("enter = \"Hauler\"\n"), 11, 0, "unknown vehicle \"Hauler\""},
    {"FalseLeave", Event("leave_vehicle = false\n"), 11, 0, "can only be true"},
    {"RespawnWithoutDeath", Event("chat = \"x\"\nrespawn_after = 3\n"), 12, 0,
     "goes with die = true"},
    {"RespawnBeforeDeath", Event("die = true\nrespawn_at = 5\n"), 12, 0, "after the death"},
    {"RespawnAtOnce", Event("die = true\nrespawn_after = 0\n"), 12, 0, "more than 0"},
    {"TwoRespawnTimes", Event("die = true\nrespawn_after = 2\nrespawn_at = 9\n"), 13, 0,
     "not both"},
    {"SameName", HEAD + "[[player]]\nname = \"Kestrel\"\nteam = 1\nposition = [0, 0, 0]\n", 9, 8,
     "already described at line 3"},
    {"SameId",
     HEAD + "[[player]]\nname = \"A\"\nid = 3\nteam = 1\nposition = [0, 0, 0]\n" +
         "[[player]]\nname = \"B\"\nid = 3\nteam = 1\nposition = [0, 0, 0]\n",
     15, 0, "id 3 is already taken"},
    {"IdZero", HEAD + "[[player]]\nname = \"A\"\nid = 0\nteam = 1\nposition = [0, 0, 0]\n", 10, 0,
     "1 or more"},
    {"TeamTooBig", HEAD + "[[team]]\nnumber = 4294967296\n", 9, 0, "does not fit 32 bits"},
    {"SameTeam", HEAD + "[[team]]\nnumber = 1\n[[team]]\nnumber = 1\n", 11, 0,
     "team 1 is already described at line 8"},
    {"UnknownBuildingKind",
     HEAD + "[[team]]\nnumber = 1\nbuildings = [{ kind = \"silo\", position = [0, 0, 0] }]\n", 10,
     0, "unknown building kind \"silo\""},
    {"SameBuildingKind",
     HEAD + "[[team]]\nnumber = 1\nbuildings = [{ kind = \"refinery\", position = [0, 0, 0] },\n" +
         "{ kind = 3, position = [1, 0, 0] }]\n",
     11, 0, "already has a refinery (line 10)"},
    {"PlayerAsPlainTable", "map = \"x\"\nend = 5\n[player]\nname = \"A\"\n", 3, 0,
     "written [[player]]"},
    {"SettingsBoth", HEAD + "[settings]\nfile = \"a.ini\"\ntext = \"\"\n", 8, 0,
     "either \"file\" or \"text\""},
    {"SettingsFileMissing", HEAD + "[settings]\nfile = \"no-such.ini\"\n", 9, 8, "does not exist"},
    {"PrefixOfTheServerLog", HEAD + "[log]\nprefix = \"TarLog\"\n", 9, 10, "server log's file"},
    {"PrefixOutsideTheRun", HEAD + "[log]\nprefix = \"../game\"\n", 9, 10, "inside the run"},
    {"PrefixAbsolute", HEAD + "[log]\nprefix = \"/var/game\"\n", 9, 10, "relative name"},
    {"FlagOutOfRange", HEAD + "[log]\nwrite_general_log = 256\n", 9, 0, "byte value 0 to 255"},
    {"ExpectNotTexts", HEAD + "[expect]\nconsole = [\"ppage 1 x\", 2]\n", 9, 25,
     "\"console\" must be a list of texts"},
    {"ExpectUnknownKind", HEAD + "[expect]\nserver = []\n", 9, 1, "unknown key \"server\""},
};

INSTANTIATE_TEST_SUITE_P(Files, BadScenario, testing::ValuesIn(BAD_CASES),
                         [](const testing::TestParamInfo<BadCase>& info) {
                           // The name becomes the last part of the test's name, so gtest needs it
                           // to be unique in the table and made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST(MatchScenario, ASettingsFileIsFoundBesideTheScenario) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "stillmark_match_scenario_folder";
  // Succeeds as well when the folder is still there from an interrupted run, and the two files are
  // then overwritten.
  fs::create_directories(folder);
  // The stream is a temporary that closes at the end of the statement, so the contents are on disk
  // before the parser opens the file. The same holds for match.toml below.
  std::ofstream(folder / "server.ini") << "[General]\nwait_time=5\n";
  std::ofstream(folder / "match.toml")
      << "map = \"Dunmoor\"\nend = 5\n[settings]\nfile = \"server.ini\"\n";
  Scenario scenario;
  ScenarioError error;
  const bool parsed =
      stillmark_host::match::Parse_Scenario_File((folder / "match.toml").string(), scenario, error);
  // An EXPECT lets the test go on after a failure and still reach the removal of the folder at the
  // end.
  EXPECT_TRUE(parsed) << error.Text();
  // The scenario names just "server.ini"; the path that comes back has the scenario's folder in
  // front, so the current directory plays no part.
  EXPECT_EQ(fs::path(scenario.settings.path), folder / "server.ini");

  EXPECT_FALSE(
      stillmark_host::match::Parse_Scenario_File((folder / "none.toml").string(), scenario, error));
  EXPECT_EQ(error.line, 0);
  EXPECT_NE(error.Text().find("none.toml: cannot read the scenario file"), std::string::npos);
  fs::remove_all(folder);
}

}  // namespace
