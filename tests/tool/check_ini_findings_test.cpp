// The settings check's findings: each kind of mistake an operator makes in a
// stillmark.ini named at its line, with the words that say what is wrong,
// and the lines that are right left alone (the boundaries included).
#include <gtest/gtest.h>

#include <string>

#include "settings/setting_rules.h"
#include "tools/stillmark-host/cli/ini_listing.h"
#include "tools/stillmark-host/cli/settings_check.h"
#include "tools/stillmark-host/cli/settings_keys.h"

namespace {

using stillmark_host::cli::Check_Settings;
using stillmark_host::cli::Finding;
using stillmark_host::cli::Read_Ini_Listing;

std::vector<Finding> Findings_Of(const std::string& text) {
  return Check_Settings(Read_Ini_Listing(text)).findings;
}

std::string Listed(const std::vector<Finding>& findings) {
  std::string list;
  for (const Finding& finding : findings) {
    list += std::to_string(finding.line) + ": " + finding.message + "\n";
  }
  return list;
}

// Lines 1 and 2 of every broken file.
const std::string HEAD = "; a settings file\n[General]\n";

struct BrokenCase {
  const char* name;
  std::string text;
  int line;
  std::string words;
};

class BrokenSettings : public testing::TestWithParam<BrokenCase> {};

// Exactly one finding, at its line, saying what it is.
TEST_P(BrokenSettings, GiveTheFindingAtItsLine) {
  const BrokenCase& broken = GetParam();
  const std::vector<Finding> findings = Findings_Of(broken.text);
  ASSERT_EQ(findings.size(), 1u) << Listed(findings);
  EXPECT_EQ(findings[0].line, broken.line) << Listed(findings);
  EXPECT_NE(findings[0].message.find(broken.words), std::string::npos) << Listed(findings);
}

// A page text of that many characters.
std::string Page_Text(size_t length) { return std::string(length, 'w'); }

const BrokenCase BROKEN_CASES[] = {
    {"UnknownKeyNamesTheNearest", HEAD + "wait_time = 5\nscore_treshold = 3\n", 4,
     "[General] score_treshold: unknown key; did you mean score_threshold?"},
    {"UnknownKeyInAMapSection", HEAD + "wait_time = 5\n[Dunmoor]\nwait_time = 4\npage_afterr = 2\n",
     6, "[Dunmoor] page_afterr: unknown key; did you mean page_after?"},
    {"KeyGivenTwice", HEAD + "wait_time = 5\n\nWAIT_TIME = 6\n", 5,
     "[General] WAIT_TIME is given again (first at line 3); the host takes this one"},
    {"IntegerWithoutDigits", HEAD + "score_threshold = many\n", 3,
     "[General] score_threshold = many: not a whole number; the default 1 applies"},
    {"IntegerWithARest", HEAD + "wait_time = 30s\n", 3,
     "wait_time = 30s: not a whole number; the plug-in reads 30 and ignores \"s\""},
    {"IntegerWithAComment", HEAD + "wait_time = 30 ; half a minute\n", 3,
     "ignores \" ; half a minute\" (a comment goes on a line of its own)"},
    {"IntegerInHexadecimal", HEAD + "score_threshold = 0x10\n", 3,
     "the plug-in reads 0 and ignores \"x10\""},
    {"IntegerBeyondThirtyTwoBits", HEAD + "score_threshold = 2147483648\n", 3,
     "beyond the range of a whole number (-2147483648 to 2147483647); the plug-in reads "
     "2147483647"},
    {"IntegerBelowThirtyTwoBits", HEAD + "score_threshold = -2147483649\n", 3,
     "the plug-in reads -2147483648"},
    {"MapValueWithoutDigitsFallsBackToGeneral",
     HEAD + "score_threshold = 7\n[Dunmoor]\nscore_threshold = lots\n", 5,
     "[Dunmoor] score_threshold = lots: not a whole number; the [General] value 7 applies"},
    {"MapValueFallsBackToTheDefault", HEAD + "wait_time = 5\n[Dunmoor]\nmin_players = few\n", 5,
     "not a whole number; the default 2 applies"},
    {"NoBoolean", HEAD + "pm_afk_marked_player = sometimes\n", 3,
     "pm_afk_marked_player = sometimes: not true or false (true, yes, on, 1 or false, no, off, "
     "0); the default true applies"},
    {"BooleanWithAComment", "[Dunmoor]\nreload_on_map_change = yes ; after each map\n", 2,
     "the default false applies (a comment goes on a line of its own)"},
    {"WaitTimeZero", HEAD + "wait_time = 0\n", 3, "wait_time = 0: below 1; the plug-in takes 1"},
    {"WaitTimeNegative", HEAD + "wait_time = -5\n", 3, "below 1; the plug-in takes 1"},
    {"MinPlayersNegative", HEAD + "min_players = -1\n", 3,
     "min_players = -1: negative; a count must be 0 or more"},
    {"PageAfterNegative", HEAD + "page_after = -1\n", 3, "page_after = -1: negative"},
    {"NegativeCountTakesTheDefault", HEAD + "page_after = -1\n", 3,
     "page_after = -1: negative; a count must be 0 or more; the plug-in takes the default 1"},
    {"ActionAfterNegative", HEAD + "action_after = -3\n", 3, "action_after = -3: negative"},
    {"ActionWithoutPlayerId", HEAD + "action_command = kick\n", 3,
     "action_command = kick: needs exactly one %d (the player's ID) and no other % sequence; "
     "the action is off"},
    {"ActionWithAnotherSequence", HEAD + "action_command = kick %s\n", 3, "needs exactly one %d"},
    {"ActionWithTwoPlayerIds", HEAD + "action_command = kick %d %d\n", 3, "needs exactly one %d"},
    {"ActionWithAPercentSign", HEAD + "action_command = kick %d 100%%\n", 3,
     "needs exactly one %d"},
    {"ActionEndingInAPercentSign", HEAD + "action_command = kick %d %\n", 3,
     "needs exactly one %d"},
    // The page and the action as the longest player ID makes them: one
    // character more than the console's 255 is refused.
    {"PageTextTooLongForTheLongestId", HEAD + "pm_marked_player_string = " + Page_Text(238) + "\n",
     3,
     ": is longer than 237 characters: with the longest player ID (-2147483648) the page "
     "(\"ppage <ID> <text>\") would exceed the console's 255 characters and be cut; no page is "
     "sent"},
    {"ActionTooLongForTheLongestId",
     HEAD + "action_command = kick %d " + std::string(247 - 8, 'x') + "\n", 3,
     ": is longer than 246 characters: with the longest player ID (-2147483648) the command "
     "would exceed the console's 255 characters and be cut; the action is off"},
    // Names are compared in UTF-8: a name the file holds in a code page
    // (here Latin-1's e acute) can match no player.
    {"NameNotInUtf8", HEAD + "exempt_players = Orrin, K\xE9strel\n", 3,
     "exempt_players: the name \"K\xE9strel\" is not UTF-8; the server compares names in "
     "UTF-8 and never matches it (save the file as UTF-8)"},
    {"ActionAfterWithoutACommand", HEAD + "action_after = 3\n", 3,
     "[General] action_after 3 is set but action_command is empty; the action is off"},
    {"SemicolonInText", HEAD + "pm_marked_player_string = move ; or be removed\n", 3,
     "holds \";\"; the host keeps it and what follows as part of the text"},
    {"TextInQuotes", HEAD + "pm_marked_player_string = \"wake up\"\n", 3,
     "in quotes; the host's INI reader keeps them as part of the text, the system's INI reader "
     "drops them"},
    {"TextInSingleQuotes", HEAD + "exempt_players = 'Kestrel'\n", 3, "in quotes"},
    {"ReportWhenNoChoice", HEAD + "report_when = most\n", 3,
     "report_when = most: not any or all; the default any applies"},
    {"ReportWhenInCapitals", HEAD + "report_when = ALL\n", 3, "not any or all"},
    {"SectionSettingNothing", HEAD + "wait_time = 5\n[Dunmoor]\n\n; nothing yet\n", 4,
     "[Dunmoor] sets nothing"},
    {"EmptyGeneral", "[General]\n[Dunmoor]\nwait_time = 5\n", 1, "[General] sets nothing"},
    {"KeyAboveTheFirstSection", "wait_time = 5\n[General]\nscore_threshold = 2\n", 1,
     "wait_time is above the first section; the plug-in never reads it (put it under "
     "[General])"},
    {"HeaderWithoutBracket", HEAD + "wait_time = 5\n[Dunmoor\nwait_time = 4\n", 4,
     "\"[Dunmoor\" is no section header, it lacks \"]\"; the keys below it, up to the next "
     "section, are read by no one"},
    {"HeaderWithoutName", HEAD + "wait_time = 5\n[ ]\nwait_time = 4\n", 4, "[] names no section"},
    {"LineWithoutEquals", HEAD + "wait_time = 5\nwait_time 30\n", 4,
     "\"wait_time 30\" is no key = value line; the host skips it"},
    {"LineWithoutKey", HEAD + "wait_time = 5\n = 30\n", 4,
     "\"= 30\" has no key before its \"=\"; the host skips the line"},
    {"SectionGivenAgain",
     HEAD + "wait_time = 5\n[Dunmoor]\nwait_time = 4\n[DUNMOOR]\npage_after = 2\n", 6,
     "[DUNMOOR] is given again (first at line 4); the host reads both as one section, the "
     "system's INI reader only the first"},
    {"SavedAsUtf16", std::string("\xFF\xFE[\0G\0", 6), 1,
     "saved as UTF-16 (\"Unicode\"); the host's INI reader reads nothing of it"},
    {"NulByte", HEAD + "wait_time = 5\n" + std::string("\0", 1) + "score_threshold = 4\n", 4,
     "a NUL byte; the host's INI reader stops here"},
};

INSTANTIATE_TEST_SUITE_P(CheckIni, BrokenSettings, testing::ValuesIn(BROKEN_CASES),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                           return info.param.name;
                         });

// Files that are right as they are: forms the host reads as meant, the
// boundaries just inside each limit, and every key at its default.
TEST(CheckIni, RightFilesHaveNoFinding) {
  const std::string cases[] = {
      HEAD + "wait_time = 1\nscore_threshold = -40\nmin_players = 0\npage_after = 0\n",
      HEAD +
          "wait_time = +5\naction_after = 2147483647\nscore_threshold = -2147483648\n"
          "action_command = kick %d\n",
      HEAD +
          "Wait_Time = 5\nPM_AFK_MARKED_PLAYER = YES\nno_pointscheck_dead_pp = off\n"
          "no_pointscheck_dead_ref = 0\nreload_on_map_change = On\n",
      "[general]\nwait_time=5\n[Dunmoor] ; the northern map\n  ; an indented comment\n"
      "# another comment\nwait_time=4\n",
      HEAD + "pm_marked_player_string = " + Page_Text(237) + "\n",
      // Room for numbers of six digits beside the text, and idle_signs lists.
      HEAD + "pm_marked_player_string = " + Page_Text(157) + "{idle_seconds}{seconds_left}\n",
      HEAD + "idle_signs = position, facing\n",
      HEAD + "action_command = kick %d\nexempt_players = Kestrel , orrin,\n",
      HEAD + "action_command = kick %d " + std::string(246 - 8, 'x') + "\n",
      HEAD + "report_when = all\npm_marked_player_string =\n",
      "\xEF\xBB\xBF[General]\r\nwait_time = 5\r\n[Dunmoor]\r\nwait_time = 6",
      // A value holding '=' and '#' after its start.
      HEAD + "pm_marked_player_string = a=b #1\n",
      // Nothing at all: every key takes its default.
      "",
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(Listed(Findings_Of(text)), "") << text;
  }
  std::string defaults = "[General]\n";
  for (const stillmark_host::cli::SettingKey& key : stillmark_host::cli::SETTING_KEYS) {
    defaults += std::string(key.name) + " = " + key.default_value + "\n";
  }
  EXPECT_EQ(Listed(Findings_Of(defaults)), "") << defaults;
}

// A text longer than its buffer is read cut, and said; a list of names is
// read whole, however long, and a name in UTF-8 is a name like any other.
TEST(CheckIni, TextsBeyondTheirBuffer) {
  const std::vector<Finding> cut =
      Findings_Of(HEAD + "report_when = " + std::string(SETTINGS_TEXT_BUFFER_SIZE, 'a') + "\n");
  ASSERT_FALSE(cut.empty());
  EXPECT_EQ(cut[0].message, "[General] report_when: " + std::to_string(SETTINGS_TEXT_BUFFER_SIZE) +
                                " characters; the plug-in reads only the first " +
                                std::to_string(SETTINGS_TEXT_LIMIT));
  EXPECT_EQ(Listed(Findings_Of(HEAD + "exempt_players = " +
                               std::string(4 * SETTINGS_TEXT_BUFFER_SIZE, 'a') + "\n")),
            "");
  EXPECT_EQ(Listed(Findings_Of(HEAD + "exempt_players = K\xC3\xA9strel, Orrin\n")), "");
}

// Several findings come in the order of their lines, one line may carry
// more than one, and a lone CR ends a line as LF does.
TEST(CheckIni, FindingsComeByLine) {
  const std::string text =
      "[Dunmoor]\r"
      "wait_time = 0x5\n"
      "pm_marked_player_string = \"x ; y\"\r\n"
      "[General]\n"
      "wait_tim = 3\n";
  const std::vector<Finding> findings = Findings_Of(text);
  std::vector<int> lines;
  for (const Finding& finding : findings) lines.push_back(finding.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 2, 3, 3, 4, 5})) << Listed(findings);
  ASSERT_EQ(findings.size(), 6u);
  EXPECT_NE(findings[4].message.find("[General] sets nothing"), std::string::npos)
      << Listed(findings);
}

// A section given twice is one section to the host: a key in both parts is
// given twice, and the repeated header says so too.
TEST(CheckIni, ARepeatedSectionIsOneSection) {
  const std::vector<Finding> findings =
      Findings_Of(HEAD + "wait_time = 5\n[Dunmoor]\nmin_players = 3\n[dunmoor]\nmin_players = 4\n");
  ASSERT_EQ(findings.size(), 2u) << Listed(findings);
  EXPECT_EQ(findings[0].line, 6);
  EXPECT_NE(findings[0].message.find("[dunmoor] is given again (first at line 4)"),
            std::string::npos)
      << Listed(findings);
  EXPECT_EQ(findings[1].line, 7);
  EXPECT_NE(findings[1].message.find("[dunmoor] min_players is given again (first at line 5)"),
            std::string::npos)
      << Listed(findings);
}

}  // namespace
