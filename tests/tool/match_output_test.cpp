// Reading the plug-in's output the way the match simulator does (the daily
// log files by name, complete lines only, the wall-clock stamp taken off)
// and comparing it with a scenario's expectations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/scratch_fixture.h"
#include "tools/stillmark-host/match/expectations.h"
#include "tools/stillmark-host/match/log_watch.h"

namespace {

using stillmark_host::match::OutputKind;
using stillmark_host::match::ProducedLine;

// A line as it stands in a log file, and what must be left of it.
struct StampCase {
  const char* line;
  const char* text;
};

// A stamp is eleven characters, "[hh:mm:ss] " with its final blank. If any part is off, the line
// comes back whole, so text that merely starts with a bracket, such as "[AFK] x", loses nothing.
TEST(MatchOutput, OnlyAWellFormedStampIsTakenOff) {
  const StampCase cases[] = {
      {"[07:03:09] [AFK] x", "[AFK] x"},
      {"[23:59:59] _GENERAL New settings", "_GENERAL New settings"},
      {"[07:03:09] ", ""},
      {"[7:03:09] [AFK] x", "[7:03:09] [AFK] x"},    // one digit short
      {"[07:03:09][AFK] x", "[07:03:09][AFK] x"},    // no blank after it
      {"[07-03-09] [AFK] x", "[07-03-09] [AFK] x"},  // wrong separators
      {"[AFK] x", "[AFK] x"},
      {"", ""},
  };
  for (const StampCase& c : cases) {
    EXPECT_EQ(stillmark_host::match::Without_Time_Stamp(c.line), c.text) << c.line;
  }
}

// The name is the prefix, an underscore, month-day-year and ".txt". Month and day may have one or
// two digits, the year needs four. The underscore stays even when the prefix is empty, and the
// date must follow it at once, so "tarlog_x_8-5-2011.txt" is refused.
TEST(MatchOutput, DailyLogNamesAreRecognised) {
  using stillmark_host::match::Is_Daily_Log_Name;
  EXPECT_TRUE(Is_Daily_Log_Name("tarlog_8-5-2011.txt", "tarlog"));
  EXPECT_TRUE(Is_Daily_Log_Name("tarlog_12-25-2011.txt", "tarlog"));
  EXPECT_TRUE(Is_Daily_Log_Name("_1-1-2030.txt", ""));
  EXPECT_FALSE(Is_Daily_Log_Name("tarlog_8-5-11.txt", "tarlog"));
  EXPECT_FALSE(Is_Daily_Log_Name("tarlog_8-5-2011.log", "tarlog"));
  EXPECT_FALSE(Is_Daily_Log_Name("tarlog_8-5.txt", "tarlog"));
  EXPECT_FALSE(Is_Daily_Log_Name("tarlog_a-5-2011.txt", "tarlog"));
  EXPECT_FALSE(Is_Daily_Log_Name("gamelog_8-5-2011.txt", "tarlog"));
  EXPECT_FALSE(Is_Daily_Log_Name("tarlog_x_8-5-2011.txt", "tarlog"));
}

TEST(MatchOutput, TheWatchHandsOverEachCompleteLineOnce) {
  scratch_fixture::ScratchDirectory scratch;
  namespace fs = std::filesystem;
  fs::create_directories("logs");
  // The game log's prefix includes its directory, relative to the first argument.
  stillmark_host::match::LogWatch watch(fs::current_path(), "logs/game");
  // Finding no log file yet is a normal state and gives an empty list.
  EXPECT_TRUE(watch.Read_New_Lines().empty());

  // The first line ends in a carriage return and line feed, both of which must go; the second has
  // no line end yet and has to be held back.
  scratch_fixture::Write_Binary("tarlog_8-5-2011.txt", "[01:02:03] first\r\n[01:02:04] sec");
  scratch_fixture::Write_Binary("logs/game_8-5-2011.txt", "[01:02:03] _GENERAL notice\n");
  // Its name fits the game log, but it lies outside "logs" and must be ignored.
  scratch_fixture::Write_Binary("game_8-5-2011.txt", "[01:02:03] _GENERAL not the game log\n");
  scratch_fixture::Write_Binary("tarlog_notes.txt", "[01:02:03] not a daily log\n");
  auto lines = watch.Read_New_Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].kind, OutputKind::SERVER_LOG);
  EXPECT_EQ(lines[0].text, "first");
  EXPECT_EQ(lines[1].kind, OutputKind::GAME_LOG);
  EXPECT_EQ(lines[1].text, "_GENERAL notice");

  // The half-written line comes once it is complete; a new day's file follows.
  std::ofstream(fs::path("tarlog_8-5-2011.txt"), std::ios::binary | std::ios::app) << "ond\n";
  // The stream above is a temporary that closes at the end of its statement, so "ond" is in the
  // file before the next read.
  scratch_fixture::Write_Binary("tarlog_8-6-2011.txt", "[00:00:01] next day\n");
  lines = watch.Read_New_Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The two halves are joined before the stamp is removed: "[01:02:04] sec" and "ond" give
  // "second".
  EXPECT_EQ(lines[0].text, "second");
  EXPECT_EQ(lines[1].text, "next day");
  EXPECT_TRUE(watch.Read_New_Lines().empty());
}

TEST(MatchOutput, TheDiffShowsMissingAndUnexpectedLinesInPlace) {
  // The times belong to the second list, one for each produced line. "b" was never produced and
  // gets blanks instead of a time; "a" and "c" are in both lists and hold the rest in place, so
  // "x" appears right after the "b" it replaced.
  const std::string diff = stillmark_host::match::Line_Diff({"a", "b", "c"}, {"a", "x", "c", "d"},
                                                            {1.0, 13.0, 23.5, 40.0});
  EXPECT_EQ(diff,
            "      1.0s  a\n"
            "-           b\n"
            "+    13.0s  x\n"
            "     23.5s  c\n"
            "+    40.0s  d\n");
  EXPECT_EQ(stillmark_host::match::Line_Diff({"gone"}, {}, {}), "-           gone\n");
}

TEST(MatchOutput, EachKindIsComparedOnItsOwn) {
  // The game log's list stays empty, which means that no such line is expected, not that the kind
  // is ignored.
  stillmark_host::match::Expectations expected;
  expected.present = true;
  expected.server_log = {"[AFK] a", "[AFK] b"};
  expected.console = {"ppage 1 x"};
  const std::vector<ProducedLine> produced = {
      {13.0, OutputKind::SERVER_LOG, "[AFK] a"},
      {13.0, OutputKind::CONSOLE, "ppage 1 x"},
      {23.0, OutputKind::SERVER_LOG, "[AFK] b"},
  };
  // Order counts within a kind: the console line between the two server lines does no harm.
  auto outcome = stillmark_host::match::Check_Expectations(expected, produced);
  EXPECT_TRUE(outcome.as_expected) << outcome.diff;
  EXPECT_EQ(outcome.diff, "");
  // Two server lines and one console line.
  EXPECT_EQ(outcome.compared, 3u);

  // A game-log line nobody expected; the same text under another kind does
  // not stand in for it.
  auto with_notice = produced;
  with_notice.push_back({0.0, OutputKind::GAME_LOG, "ppage 1 x"});
  outcome = stillmark_host::match::Check_Expectations(expected, with_notice);
  EXPECT_FALSE(outcome.as_expected);
  // Kinds that match add nothing to the diff, so the game log's part stands alone.
  EXPECT_EQ(outcome.diff,
            "--- expected game_log\n"
            "+++ game log of the match\n"
            "+     0.0s  ppage 1 x\n");
}

}  // namespace
