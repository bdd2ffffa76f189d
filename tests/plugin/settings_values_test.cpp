// The six values as the host's INI reads give them: "General", then the map
// section over it, then the built-in defaults.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "settings/setting_rules.h"
#include "settings/settings_table.h"
#include "simhost/stand_in_state.h"
#include "tests/support/settings_fixture.h"

namespace {

using settings_fixture::DEFAULTS;
using settings_fixture::NOTICE;
using settings_fixture::SettingsFixture;
using settings_fixture::Values;

struct MapCase {
  const char* map_name;
  int32_t wait_time;
};

class SettingsMapSection : public testing::TestWithParam<MapCase> {};

TEST_P(SettingsMapSection, OverridesGeneralOnlyOnItsOwnMap) {
  SettingsFixture fixture(0, GetParam().map_name);
  SettingsFixture::Write_Settings(
      "[General]\nwait_time=60\nscore_threshold=5\n\n[Glasswater]\nwait_time=30\n");
  const Values values = fixture.Load_Once();
  EXPECT_EQ(values.wait_time, GetParam().wait_time);
  EXPECT_EQ(values.score_threshold, 5);
  fixture.Probe().Unload_And_Check();
}

INSTANTIATE_TEST_SUITE_P(Maps, SettingsMapSection,
                         testing::Values(MapCase{"Glasswater", 30}, MapCase{"Dunmoor", 60},
                                         MapCase{"", 60}));

TEST(SettingsValues, KeyOnlyInTheMapSectionAndNoGeneralSection) {
  SettingsFixture fixture(0, "Dunmoor");
  SettingsFixture::Write_Settings("[Dunmoor]\nscore_threshold=7\npm_afk_marked_player=no\n");
  Values expected = DEFAULTS;
  expected.score_threshold = 7;
  expected.pm_afk_marked_player = false;
  EXPECT_EQ(fixture.Load_Once(), expected);
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsValues, MissingPageTextIsTheFourLettersNull) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings("[General]\nwait_time=45\n");
  EXPECT_EQ(fixture.Load_Once().pm_marked_player_string, "null");
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsValues, EveryKeyFromGeneral) {
  SettingsFixture fixture(0, "Dunmoor");
  SettingsFixture::Write_Settings(
      "[General]\nwait_time=-5\nscore_threshold=0\npm_afk_marked_player=false\n"
      "no_pointscheck_dead_pp=0\nno_pointscheck_dead_ref=off\n"
      "pm_marked_player_string=Kestrel, you look idle\n");
  // score_threshold has no range test: zero is used as it is. wait_time has
  // one (SettingsWaitTime below).
  EXPECT_EQ(fixture.Load_Once(), (Values{1, 0, false, false, false, "Kestrel, you look idle"}));
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsValues, BooleanDefaultsArriveAsWholeWords) {
  // The default goes to the host as a 32-bit word: exactly 1 for the built-in
  // true, exactly 0 for a false the general section gave the map read or for
  // the built-in false of reload_on_map_change.
  SettingsFixture fixture(0, "Dunmoor");
  SettingsFixture::Write_Settings(
      "[General]\npm_afk_marked_player=false\nno_pointscheck_dead_pp=0\n"
      "no_pointscheck_dead_ref=off\n");
  simhost::StandIn().call_log.Clear();
  fixture.Load_Once();
  std::vector<std::pair<std::string, uint32_t>> defaults;
  for (const simhost::HostCall& call : simhost::StandIn().call_log.Calls()) {
    if (call.name == "Get_Ini_Bool") defaults.emplace_back(call.texts.at(0), call.words.at(3));
  }
  // Every boolean key of the table, in its order: its default to "General",
  // then the general value to the map's section.
  const std::vector<std::string> set_false = {"pm_afk_marked_player", "no_pointscheck_dead_pp",
                                              "no_pointscheck_dead_ref"};
  std::vector<std::pair<std::string, uint32_t>> expected;
  for (const SettingKey& key : SETTING_KEYS) {
    if (key.type != SettingType::BOOLEAN) continue;
    const uint32_t general = std::string(key.default_value) == "true" ? 1u : 0u;
    const bool written = std::find(set_false.begin(), set_false.end(), key.name) != set_false.end();
    expected.push_back({"General", general});
    expected.push_back({"Dunmoor", written ? 0u : general});
  }
  EXPECT_EQ(defaults, expected);
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsValues, FalseInTheMapSectionOverTrueInGeneral) {
  // A false answer comes back with garbage above AL: only AL counts.
  SettingsFixture fixture;
  SettingsFixture::Write_Settings(
      "[General]\npm_afk_marked_player=yes\nno_pointscheck_dead_pp=true\n"
      "no_pointscheck_dead_ref=1\n[Glasswater]\npm_afk_marked_player=no\n"
      "no_pointscheck_dead_pp=FALSE\nno_pointscheck_dead_ref=0\n");
  const Values values = fixture.Load_Once();
  EXPECT_FALSE(values.pm_afk_marked_player);
  EXPECT_FALSE(values.no_pointscheck_dead_pp);
  EXPECT_FALSE(values.no_pointscheck_dead_ref);
  fixture.Probe().Unload_And_Check();
}

// A page text reaches the plug-in with at most 499 characters, and one that
// long makes a page too long for the console: it is refused with its line.
TEST(SettingsValues, PageTextOf600CharactersIsReadWith499AndRefused) {
  SettingsFixture fixture;
  std::string text;
  while (text.size() < 600) text += "Orrin-" + std::to_string(text.size() % 10);
  text.resize(600);
  SettingsFixture::Write_Settings("[General]\npm_marked_player_string=" + text + "\n");
  EXPECT_EQ(fixture.Load_Once().pm_marked_player_string, "null");
  const std::vector<std::string> lines = SettingsFixture::Game_Log_Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind("_GENERAL pm_marked_player_string \"" +
                               text.substr(0, SETTINGS_TEXT_LIMIT) + "\" is longer than 237",
                           0),
            0u)
      << lines[1];
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsValues, MapPageTextOverGeneral) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings(
      "[General]\npm_marked_player_string=general page\n"
      "[Glasswater]\npm_marked_player_string=Glasswater page\n");
  EXPECT_EQ(fixture.Load_Once().pm_marked_player_string, "Glasswater page");
  fixture.Probe().Unload_And_Check();
}

// A wait_time below 1 is taken as 1, with one line naming the key, the value
// given and the value used, after the notice; with the host's reads (build 0)
// and with the system reader (build 4) alike. The map section's value is the
// one given.
struct WaitTimeCase {
  const char* label;
  int build;
  const char* file;
  int32_t used;
  const char* line;  // the line after the notice; null for none
};

class SettingsWaitTime : public testing::TestWithParam<WaitTimeCase> {};

TEST_P(SettingsWaitTime, BelowOneIsTakenAsOneWithALine) {
  const WaitTimeCase& c = GetParam();
  SettingsFixture fixture(c.build);
  SettingsFixture::Write_Settings(c.file);
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  ASSERT_NE(settings, nullptr);
  fixture.In().Load_Idle_Settings(settings);
  EXPECT_EQ(fixture.Read(settings).wait_time, c.used);
  std::vector<std::string> expected{NOTICE};
  if (c.line != nullptr) expected.push_back(std::string("_GENERAL ") + c.line);
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), expected);

  // Loaded again unchanged: the value used is the one compared, so no notice;
  // the line comes again.
  SettingsFixture::Remove_Game_Log();
  fixture.In().Load_Idle_Settings(settings);
  EXPECT_EQ(fixture.Read(settings).wait_time, c.used);
  expected.erase(expected.begin());
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), expected);
  fixture.In().Destroy_Idle_Settings(settings);
  fixture.Probe().Unload_And_Check();
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsWaitTime,
    testing::Values(
        WaitTimeCase{"zero_host", 0, "[General]\nwait_time=0\n", 1,
                     "wait_time 0 is below 1; 1 is used"},
        WaitTimeCase{"zero_system", 4, "[General]\nwait_time=0\n", 1,
                     "wait_time 0 is below 1; 1 is used"},
        WaitTimeCase{"negative_host", 0, "[General]\nwait_time=-5\n", 1,
                     "wait_time -5 is below 1; 1 is used"},
        WaitTimeCase{"negative_system", 4, "[General]\nwait_time=-5\n", 1,
                     "wait_time -5 is below 1; 1 is used"},
        WaitTimeCase{"lowest_host", 0, "[General]\nwait_time=-99999999999\n", 1,
                     "wait_time -2147483648 is below 1; 1 is used"},
        WaitTimeCase{"lowest_system", 4, "[General]\nwait_time=-99999999999\n", 1,
                     "wait_time -2147483648 is below 1; 1 is used"},
        WaitTimeCase{"map_zero_host", 0, "[General]\nwait_time=60\n[Glasswater]\nwait_time=0\n", 1,
                     "wait_time 0 is below 1; 1 is used"},
        WaitTimeCase{"map_zero_system", 4, "[General]\nwait_time=0\n[Glasswater]\nwait_time=-3\n",
                     1, "wait_time -3 is below 1; 1 is used"},
        WaitTimeCase{"one_host", 0, "[General]\nwait_time=1\n", 1, nullptr},
        WaitTimeCase{"one_system", 4, "[General]\nwait_time=1\n", 1, nullptr},
        WaitTimeCase{"map_one_over_zero_host", 0,
                     "[General]\nwait_time=0\n[Glasswater]\nwait_time=1\n", 1, nullptr}),
    [](const testing::TestParamInfo<WaitTimeCase>& info) { return info.param.label; });

// score_threshold keeps every value, however low, and says nothing.
TEST(SettingsValues, ScoreThresholdBelowOneIsUsedAsItIs) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings("[General]\nwait_time=30\nscore_threshold=-4\n");
  EXPECT_EQ(fixture.Load_Once().score_threshold, -4);
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{NOTICE});
  fixture.Probe().Unload_And_Check();
}

// The lines a load writes of what a file leaves out or leaves without effect:
// wait_time and the page text (where paging is on) set in no section, and an
// action_after with no command to run. Every other line of the load is left
// to the tests of its own.
struct LeftOutCase {
  const char* label;
  std::string file;
  std::vector<std::string> lines;  // after the notice, without the header
};

class SettingsLeftOut : public testing::TestWithParam<LeftOutCase> {};

TEST_P(SettingsLeftOut, SaysWhatTheFileLeavesOut) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings(GetParam().file);
  fixture.Load_Once();
  std::vector<std::string> expected{NOTICE};
  for (const std::string& line : GetParam().lines) expected.push_back("_GENERAL " + line);
  EXPECT_EQ(SettingsFixture::All_Game_Log_Lines(), expected);
  fixture.Probe().Unload_And_Check();
}

const std::string WAIT_NOT_SET = "wait_time is not set: 1 second is used";
const std::string PAGE_NOT_SET = "pm_marked_player_string is not set: no page is sent";
const std::string NO_COMMAND =
    "action_after 3 is set but action_command is empty; the action is off";

const LeftOutCase LEFT_OUT_CASES[] = {
    {"neither", "[General]\nscore_threshold=3\n", {WAIT_NOT_SET, PAGE_NOT_SET}},
    {"both set", "[General]\nwait_time=5\npm_marked_player_string=move\n", {}},
    {"both in the map section", "[Glasswater]\nwait_time=5\npm_marked_player_string=move\n", {}},
    {"wait_time of 1", "[General]\nwait_time=1\npm_marked_player_string=move\n", {}},
    {"paging off", "[General]\nwait_time=5\npm_afk_marked_player=false\n", {}},
    {"an action without a command",
     "[General]\nwait_time=5\npm_marked_player_string=move\naction_after=3\n",
     {NO_COMMAND}},
    {"an action with an empty command",
     "[General]\nwait_time=5\npm_marked_player_string=move\naction_after=3\naction_command=\n",
     {NO_COMMAND}},
    {"an action never due",
     "[General]\nwait_time=5\npm_marked_player_string=move\n"
     "action_after=0\n",
     {}},
    // A refused command has its own line, and no other.
    {"a refused command",
     "[General]\nwait_time=5\npm_marked_player_string=move\naction_after=3\naction_command=kick\n",
     {"action_command \"kick\" needs exactly one %d (the player's ID) and no other % sequence; "
      "the action is off"}},
};
INSTANTIATE_TEST_SUITE_P(Files, SettingsLeftOut, testing::ValuesIn(LEFT_OUT_CASES),
                         [](const testing::TestParamInfo<LeftOutCase>& info) {
                           std::string name = info.param.label;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

}  // namespace
