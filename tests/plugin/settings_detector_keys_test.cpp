// The keys read after the first six: report_when, min_players, page_after,
// action_after, action_command, exempt_players and reload_on_map_change. Each
// is read from [General], then from the map's section, with its own default;
// a bad value takes the default with one "_GENERAL" line naming the key, the
// value given and the value used. The same through the host's INI operations
// (build 0) and through the system's INI reader (build 4).
#include <string>
#include <vector>

#include "tests/support/settings_fixture.h"

namespace {

using settings_fixture::DEFAULTS;
using settings_fixture::NOTICE;
using settings_fixture::SettingsFixture;
using settings_fixture::Values;

// The parameter is the host build, 0 or 4. Both must give the same values and the same log lines.
class SettingsDetectorKeys : public testing::TestWithParam<int> {};

TEST_P(SettingsDetectorKeys, FromGeneralThenTheMap) {
  SettingsFixture fixture(GetParam(), "Dunmoor");
  // The map's section overrides three of the seven keys, each with a zero, empty or false value.
  // Such a value counts as given: page_after ends as 0 and not as the general 2.
  SettingsFixture::Write_Settings(
      "[General]\nreport_when=all\nmin_players=4\npage_after=2\naction_after=3\n"
      "action_command=remove_idle %d\nexempt_players=Orrin, Sable\nreload_on_map_change=yes\n"
      "[Dunmoor]\npage_after=0\nexempt_players=\nreload_on_map_change=0\n");
  // Starting from the defaults also checks that keys absent from the file, such as wait_time, are
  // left alone.
  Values expected = DEFAULTS;
  expected.report_when = "all";
  expected.min_players = 4;
  expected.page_after = 0;
  expected.action_after = 3;
  expected.action_command = "remove_idle %d";
  // An empty entry for the map clears the general list of names.
  expected.exempt_players = "";
  expected.reload_on_map_change = false;
  EXPECT_EQ(fixture.Load_Once(), expected);
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{NOTICE});
  fixture.Probe().Unload_And_Check();
}

// Not given anywhere: the defaults, and no line about them.
TEST_P(SettingsDetectorKeys, MissingKeysTakeTheirDefaults) {
  SettingsFixture fixture(GetParam());
  SettingsFixture::Write_Settings("[General]\nwait_time=30\n");
  Values expected = DEFAULTS;
  expected.wait_time = 30;
  EXPECT_EQ(fixture.Load_Once(), expected);
  // The whole log is compared, so a line about any of the missing keys would fail the test.
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{NOTICE});
  fixture.Probe().Unload_And_Check();
}

// One bad or borderline value, tried on each build. A null expect means that the defaults stand
// for everything but wait_time.
struct BadValueCase {
  const char* label;
  // Appended as plain text, so a case can close [General] by starting a [Dunmoor] section of its
  // own.
  std::string lines;  // of [General], after wait_time=30
  void (*expect)(Values&);
  // Without the "_GENERAL " header, which the test adds. Empty means that the value is accepted in
  // silence.
  std::vector<std::string> said;  // after the change notice
};

class SettingsBadValues : public testing::TestWithParam<std::tuple<int, BadValueCase>> {};

TEST_P(SettingsBadValues, TakeTheDefaultAndSaySo) {
  const auto& [build, c] = GetParam();
  // The map name is fixed to match the [Dunmoor] sections that some cases add.
  SettingsFixture fixture(build, "Dunmoor");
  SettingsFixture::Write_Settings("[General]\nwait_time=30\n" + c.lines);
  Values expected = DEFAULTS;
  expected.wait_time = 30;
  if (c.expect != nullptr) c.expect(expected);
  EXPECT_EQ(fixture.Load_Once(), expected);
  // The change notice comes first, caused by wait_time=30 even when the value under test is
  // refused, then the refusals.
  std::vector<std::string> lines{NOTICE};
  for (const std::string& line : c.said) lines.push_back("_GENERAL " + line);
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), lines);
  fixture.Probe().Unload_And_Check();
}

// The zero counts leave action_after out of their expectation because 0 is its default already. A
// doubled percent sign does not count as the one %d, and a lone % at the end spoils a command that
// has a good %d. Neighbouring literals in a message are joined by the compiler into one line.
const BadValueCase BAD_VALUE_CASES[] = {
    {"negative min_players", "min_players=-1\n", nullptr, {"min_players -1 is below 0; 2 is used"}},
    {"negative page_after", "page_after=-5\n", nullptr, {"page_after -5 is below 0; 1 is used"}},
    {"lowest action_after",
     "action_after=-2147483648\n",
     nullptr,
     {"action_after -2147483648 is below 0; 0 is used"}},
    // The map's value is the one in effect: below 0 it takes the default, not
    // the general value.
    {"negative in the map section",
     "page_after=3\n[Dunmoor]\npage_after=-1\n",
     nullptr,
     {"page_after -1 is below 0; 1 is used"}},
    {"zero counts are good",
     "min_players=0\npage_after=0\naction_after=0\n",
     [](Values& v) { v.min_players = v.page_after = 0; },
     {}},
    {"report_when in capitals",
     "report_when=ALL\n",
     nullptr,
     {"report_when \"ALL\" is not any or all; any is used"}},
    {"report_when of another word",
     "report_when=most\n",
     nullptr,
     {"report_when \"most\" is not any or all; any is used"}},
    {"report_when empty",
     "report_when=\n",
     nullptr,
     {"report_when \"\" is not any or all; any is used"}},
    {"report_when any", "report_when=any\n", nullptr, {}},
    {"a refused report_when in the map section",
     "report_when=all\n[Dunmoor]\nreport_when=al\n",
     nullptr,
     {"report_when \"al\" is not any or all; any is used"}},
    {"action_command without %d",
     "action_command=remove_idle\n",
     nullptr,
     {"action_command \"remove_idle\" needs exactly one %d (the player's ID) and no other % "
      "sequence; the action is off"}},
    {"action_command with %%d",
     "action_command=remove_idle %%d\n",
     nullptr,
     {"action_command \"remove_idle %%d\" needs exactly one %d (the player's ID) and no other % "
      "sequence; the action is off"}},
    {"action_command with %s",
     "action_command=remove_idle %s\n",
     nullptr,
     {"action_command \"remove_idle %s\" needs exactly one %d (the player's ID) and no other % "
      "sequence; the action is off"}},
    {"action_command with two %d",
     "action_command=remove_idle %d %d\n",
     nullptr,
     {"action_command \"remove_idle %d %d\" needs exactly one %d (the player's ID) and no other % "
      "sequence; the action is off"}},
    {"action_command ending in %",
     "action_command=remove_idle %d 100%\n",
     nullptr,
     {"action_command \"remove_idle %d 100%\" needs exactly one %d (the player's ID) and no "
      "other % sequence; the action is off"}},
    {"action_command with one %d",
     "action_command=remove_idle %d\naction_after=2\n",
     [](Values& v) {
       // The command is kept as written, with %d still in it; loading puts no ID in its place.
       v.action_command = "remove_idle %d";
       v.action_after = 2;
     },
     {}},
    {"action_command empty", "action_command=\n", nullptr, {}},
    // The lines come in the order the keys are read.
    {"several",
     "action_command=x\nmin_players=-2\nreport_when=none\n",
     nullptr,
     {"report_when \"none\" is not any or all; any is used", "min_players -2 is below 0; 2 is used",
      "action_command \"x\" needs exactly one %d (the player's ID) and no other % sequence; the "
      "action is off"}},
};

// Runs each test of the suite twice, with the build in its name: build_0 and build_4.
INSTANTIATE_TEST_SUITE_P(Builds, SettingsDetectorKeys, testing::Values(0, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return "build_" + std::to_string(info.param);
                         });

// Pairs both builds with each entry of the table, so a new entry is tested on the two of them
// without further work.
INSTANTIATE_TEST_SUITE_P(Values, SettingsBadValues,
                         testing::Combine(testing::Values(0, 4),
                                          testing::ValuesIn(BAD_VALUE_CASES)),
                         [](const testing::TestParamInfo<std::tuple<int, BadValueCase>>& info) {
                           std::string name = "build_" + std::to_string(std::get<0>(info.param)) +
                                              "_" + std::get<1>(info.param).label;
                           // Test names may hold only letters, digits and underscores, and must
                           // differ within the suite. "action_command without %d" on build 0
                           // becomes build_0_action_command_without__d, so two labels that differ
                           // only in punctuation would clash.
                           for (char& c : name) {
                             // The cast matters: isalnum is undefined for a negative char other
                             // than EOF.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A second load of the same values writes no notice, and says a bad value again.
TEST(SettingsDetectorKeysAgain, ASecondLoadSaysTheBadValueAgainWithoutANotice) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings("[General]\nwait_time=30\nreport_when=most\n");
  // The object is made by hand because both loads must go to the same one: the second is compared
  // with the values the first left there.
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  ASSERT_NE(settings, nullptr);
  fixture.In().Load_Idle_Settings(settings);
  fixture.In().Load_Idle_Settings(settings);
  fixture.In().Destroy_Idle_Settings(settings);
  const std::string refused = "_GENERAL report_when \"most\" is not any or all; any is used";
  // One notice and two refusals: the value in effect did not change, but the file still holds the
  // word that was refused.
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(),
            (std::vector<std::string>{NOTICE, refused, refused}));
  fixture.Probe().Unload_And_Check();
}

}  // namespace
