// What the plug-in says of its settings file at each load, by the rules
// stillmark-host --check-ini judges a file by: an unknown key, a number or a
// flag no read takes, a number with more after it, a key above the first
// section; one game-log line each, with its line number, at most
// SETTINGS_FINDING_LINES a load. The values still come from the reader the
// load chose, and a file it cannot read as text (UTF-16) gives no line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_file_findings.h"
#include "tests/support/settings_fixture.h"
#include "tools/stillmark-host/cli/ini_listing.h"
#include "tools/stillmark-host/cli/settings_check.h"

namespace settings_fixture {
namespace {

// The findings' lines of the game log, without their header.
std::vector<std::string> Finding_Lines() {
  std::vector<std::string> lines;
  for (const std::string& line : SettingsFixture::All_Game_Log_Lines()) {
    if (SettingsFixture::Is_Finding_Line(line)) lines.push_back(line.substr(9));
  }
  return lines;
}

constexpr const char* FILE_TEXT =
    "; the operator's file\n"
    "wait_time = 5\n"
    "[General]\n"
    "wiat_time = 30\n"
    "page_after = abc\n"
    "min_players = 3s\n"
    "pm_afk_marked_player = ja\n"
    "[Glasswater]\r\n"
    "reload_on_map_change = si\r\n"
    "score_threshold = 2\n";

class SettingsFindings : public testing::TestWithParam<int> {};

// Through the host's INI (build 0) and the system reader (build 4) alike.
TEST_P(SettingsFindings, OneLinePerFindingWithItsLine) {
  SettingsFixture fixture(GetParam());
  SettingsFixture::Write_Settings(FILE_TEXT);
  const Values values = fixture.Load_Once();
  // The values are the reader's: none of these lines changes one.
  EXPECT_EQ(values.wait_time, 1);
  EXPECT_EQ(values.page_after, 1);
  EXPECT_EQ(values.min_players, 3);
  EXPECT_EQ(values.score_threshold, 2);
  const std::vector<std::string> expected = {
      "stillmark.ini line 2: wait_time is above the first section; the plug-in never reads it "
      "(put it under [General])",
      "stillmark.ini line 4: [General] wiat_time: unknown key; did you mean wait_time?",
      "stillmark.ini line 5: [General] page_after = abc: not a whole number; the default 1 "
      "applies",
      "stillmark.ini line 6: [General] min_players = 3s: not a whole number; the plug-in reads 3 "
      "and ignores \"s\"",
      "stillmark.ini line 7: [General] pm_afk_marked_player = ja: not true or false (true, yes, "
      "on, 1 or false, no, off, 0); the default true applies",
      "stillmark.ini line 9: [Glasswater] reload_on_map_change = si: not true or false (true, "
      "yes, on, 1 or false, no, off, 0); the [General] value (or the default false) applies",
  };
  EXPECT_EQ(Finding_Lines(), expected);
  // --check-ini finds each at the same line.
  const stillmark_host::cli::SettingsCheck check =
      stillmark_host::cli::Check_Settings(stillmark_host::cli::Read_Ini_Listing(FILE_TEXT));
  for (int line : {2, 4, 5, 6, 7, 9}) {
    bool found = false;
    for (const stillmark_host::cli::Finding& finding : check.findings) {
      found = found || finding.line == line;
    }
    EXPECT_TRUE(found) << "--check-ini has no finding at line " << line;
  }
  fixture.Probe().Unload_And_Check();
}

INSTANTIATE_TEST_SUITE_P(Builds, SettingsFindings, testing::Values(0, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return "build_" + std::to_string(info.param);
                         });

// A file of many faults gives SETTINGS_FINDING_LINES lines and one more that
// counts the rest: the game log stays readable whatever the file holds.
TEST(SettingsFindings, AtMostTwentyLinesALoad) {
  SettingsFixture fixture;
  std::string text = "[General]\nwait_time=5\n";
  for (int i = 0; i < SETTINGS_FINDING_LINES + 7; ++i)
    text += "unknown" + std::to_string(i) + "=1\n";
  SettingsFixture::Write_Settings(text);
  fixture.Load_Once();
  const std::vector<std::string> lines = Finding_Lines();
  ASSERT_EQ(lines.size(), static_cast<size_t>(SETTINGS_FINDING_LINES) + 1);
  EXPECT_EQ(lines.front().rfind("stillmark.ini line 3: [General] unknown0: unknown key", 0), 0u)
      << lines.front();
  EXPECT_EQ(lines.back(),
            "stillmark.ini: 7 more findings not written; stillmark-host --check-ini "
            "stillmark.ini lists them all");
  fixture.Probe().Unload_And_Check();
}

// A right file gives no line; a UTF-16 file is no text the plug-in reads.
TEST(SettingsFindings, NoneForARightFileOrOneNotText) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings(
      "\xEF\xBB\xBF[General]\r\nwait_time = 5\r\n; wiat_time=3\r\n# page_after=x\r\n"
      "pm_afk_marked_player = Yes\r\n[Dunmoor]\r\nmin_players=+4\r\n");
  fixture.Load_Once();
  EXPECT_EQ(Finding_Lines(), std::vector<std::string>{});
  const std::string wide("\xFF\xFE[\0G\0]\0\n\0w\0=\0x\0\n\0", 18);
  SettingsFixture::Write_Settings(wide);
  fixture.Load_Once();
  EXPECT_EQ(Finding_Lines(), std::vector<std::string>{});
  fixture.Probe().Unload_And_Check();
}

}  // namespace
}  // namespace settings_fixture
