// Whole matches against the real plug-in: the times at which its lines
// appear, the files it writes where a server has them, the operator's
// settings and map instead of the scenario's, and the run directory's life.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/scenario_text_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/status_line_fixture.h"
#include "tools/stillmark-host/match/match_plan.h"
#include "tools/stillmark-host/match/match_runner.h"
#include "tools/stillmark-host/match/scenario_parser.h"

namespace {

namespace fs = std::filesystem;
using stillmark_host::match::MatchResult;
using stillmark_host::match::OutputKind;
using stillmark_host::match::RunSettings;

// Two idle players; wait_time 10 on Glasswater, 4 on Dunmoor.
const std::string MATCH =
    "map = \"Glasswater\"\n"
    "end = 25\n"
    "[log]\n"
    "prefix = \"logs/game\"\n"
    "[settings]\n"
    "text = \"[General]\\nwait_time=10\\npm_marked_player_string=move\\n"
    "[Dunmoor]\\nwait_time=4\\n\"\n" +
    scenario_text_fixture::Kestrel_And_Orrin() +
    "[[event]]\n"
    "at = 15\n"
    "player = \"Orrin\"\n"
    "chat = \"back in a bit\"\n" +
    scenario_text_fixture::Signature_Host();

// The status line the start-up of MATCH writes on Glasswater in build 0.
const std::string STATUS_LINE = status_line_fixture::Status_Line(
    {.values = {{"wait_time", "10"}, {"pm_marked_player_string", "move"}}});

// Every test here plays through Play and then checks the returned lines, the files left behind or
// the printed timeline, so a change to Play reaches all of them. Each test gets a fresh fixture,
// and with it a scratch directory of its own.
class MatchRun : public testing::Test {
 protected:
  // Parses, plans and runs in that order. The && skips planning when parsing fails, so
  // error.Text() comes from the step that failed. A failure is recorded but does not stop the
  // function, because gtest's ASSERT forms can return only from a void function; the callers
  // therefore check played themselves.
  MatchResult Play(const std::string& text, const RunSettings& settings, std::FILE* out = nullptr) {
    stillmark_host::match::Scenario scenario;
    stillmark_host::match::MatchPlan plan;
    stillmark_host::match::ScenarioError error;
    EXPECT_TRUE(
        stillmark_host::match::Parse_Scenario_Text(text, "match.toml", ".", scenario, error) &&
        stillmark_host::match::Build_Match_Plan(scenario, plan, error))
        << error.Text();
    // The second argument is true just when no stream was passed. A test that reads its stream
    // back, as the timeline test does, therefore gets false here.
    stillmark_host::match::MatchOutput output(out != nullptr ? out : stdout, out == nullptr);
    return stillmark_host::match::Run_Match(scenario, plan, settings, output);
  }

  // Filters by kind and keeps the order of result.produced. Times filters the same way, so entry i
  // of both vectors describes the same line as long as the kind is the same.
  static std::vector<std::string> Texts(const MatchResult& result, OutputKind kind) {
    std::vector<std::string> texts;
    for (const auto& line : result.produced) {
      if (line.kind == kind) texts.push_back(line.text);
    }
    return texts;
  }

  static std::vector<double> Times(const MatchResult& result, OutputKind kind) {
    std::vector<double> times;
    for (const auto& line : result.produced) {
      if (line.kind == kind) times.push_back(line.at);
    }
    return times;
  }

  // gtest calls this before it destroys the fixture's members, so the host is checked while
  // scratch_ still exists. It runs after a failed ASSERT as well.
  void TearDown() override { clean_host_fixture::Expect_Clean_Host(); }

  scratch_fixture::ScratchDirectory scratch_;
};

// With wait_time 10 the checks follow the snapshot at 3 + 10 = 13 s and then at 23 s; the next
// would be due at 33 s, past the end at 25 s. Two players at 13 s and Kestrel alone at 23 s make
// three reports.
TEST_F(MatchRun, EachLineCarriesTheTimeOfTheTimerThatWroteIt) {
  RunSettings settings;
  settings.run_directory = "run";
  const MatchResult result = Play(MATCH, settings);
  ASSERT_TRUE(result.played) << result.error;
  EXPECT_TRUE(result.faults.empty());
  // Snapshots at 3 s, checks at 13 and 23 s; Orrin's chat at 15 s hides
  // Orrin's second check.
  EXPECT_EQ(Texts(result, OutputKind::SERVER_LOG),
            (std::vector<std::string>{
                "[AFK] Kestrel's position(count: 1) score(0, count: 1) facing(count: 1) shots "
                "fired with infantry(count: 1) hasn't changed.",
                "[AFK] Orrin's position(count: 1) score(0, count: 1) facing(count: 1) shots fired "
                "with infantry(count: 1) hasn't changed.",
                "[AFK] Kestrel's position(count: 2) score(0, count: 2) facing(count: 2) shots "
                "fired with infantry(count: 2) hasn't changed.",
            }));
  // The doubles are compared exactly, without a tolerance, so a timer that drifts by a fraction of
  // a second fails here.
  EXPECT_EQ(Times(result, OutputKind::SERVER_LOG), (std::vector<double>{13.0, 13.0, 23.0}));
  // Each report has one console command beside it: the number is the player's id and the last word
  // is pm_marked_player_string from the settings.
  EXPECT_EQ(Texts(result, OutputKind::CONSOLE),
            (std::vector<std::string>{"ppage 1 move", "ppage 2 move", "ppage 1 move"}));
  EXPECT_EQ(Times(result, OutputKind::CONSOLE), (std::vector<double>{13.0, 13.0, 23.0}));
  EXPECT_EQ(Texts(result, OutputKind::GAME_LOG),
            (std::vector<std::string>{
                "_GENERAL New settings detected and loaded from stillmark.ini!", STATUS_LINE}));
  EXPECT_EQ(Times(result, OutputKind::GAME_LOG), (std::vector<double>{0.0, 0.0}));
  // Report and page of one check come in the order they were made.
  ASSERT_GE(result.produced.size(), 4u);
  // Entries 0 and 1 are the two game-log lines of 0 s, so 2 and 3 are the first check's report on
  // Kestrel and the page that goes with it.
  EXPECT_EQ(result.produced[2].kind, OutputKind::SERVER_LOG);
  EXPECT_EQ(result.produced[3].kind, OutputKind::CONSOLE);
}

TEST_F(MatchRun, TheRunDirectoryIsLaidOutAsAServersAndKept) {
  RunSettings settings;
  settings.run_directory = "run";
  const fs::path before = fs::current_path();
  ASSERT_TRUE(Play(MATCH, settings).played);
  // The match must hand back the current directory it found, or the relative paths read below
  // would point elsewhere.
  EXPECT_EQ(fs::current_path(), before);
  const std::string today = log_file_fixture::Today_Text();
  const auto server_log =
      log_file_fixture::Log_Lines(scratch_fixture::Read_Binary("run/tarlog_" + today + ".txt"));
  ASSERT_EQ(server_log.size(), 3u);
  // Stamped lines (Log_Lines checks the stamps and takes them off).
  EXPECT_EQ(server_log[0],
            "[AFK] Kestrel's position(count: 1) score(0, count: 1) facing(count: 1) shots fired "
            "with infantry(count: 1) hasn't changed.");
  // The scenario's prefix "logs/game" gives both the subfolder and the start of the file name. The
  // two lines are the settings notice and the status line.
  EXPECT_EQ(
      log_file_fixture::Log_Lines(scratch_fixture::Read_Binary("run/logs/game_" + today + ".txt"))
          .size(),
      2u);
  // The scenario's text arrives byte for byte once TOML has turned its escapes into line breaks,
  // with the section for the other map kept.
  EXPECT_EQ(scratch_fixture::Read_Binary("run/stillmark.ini"),
            "[General]\nwait_time=10\npm_marked_player_string=move\n[Dunmoor]\nwait_time=4\n");
  // The plug-in's copy of the settings is gone again after shut-down.
  EXPECT_TRUE(fs::is_directory("run/data"));
  EXPECT_TRUE(fs::is_empty("run/data"));

  // A kept directory is never played over.
  const MatchResult again = Play(MATCH, settings);
  // The same settings name the same directory, which now holds the first match's files. The second
  // call must be refused before play, with a reason in error.
  EXPECT_FALSE(again.played);
  EXPECT_NE(again.error.find("is not an empty folder"), std::string::npos) << again.error;
}

TEST_F(MatchRun, ATemporaryRunDirectoryGoesAway) {
  const fs::path before = fs::current_path();
  const MatchResult result = Play(MATCH, RunSettings{});
  ASSERT_TRUE(result.played);
  EXPECT_EQ(fs::current_path(), before);
  // Nothing may be left in the test's own directory either. The lines checked next are held in the
  // result, so they outlive the files of the run.
  EXPECT_TRUE(fs::is_empty(before));
  EXPECT_EQ(Texts(result, OutputKind::SERVER_LOG).size(), 3u);
}

TEST_F(MatchRun, TheOperatorsSettingsAndMapReplaceTheScenarios) {
  scratch_fixture::Write_Binary("operator.ini",
                                "[General]\nwait_time=30\n[Dunmoor]\nwait_time=5\n");
  struct Case {
    const char* map;
    const char* ini;
    std::vector<double> check_times;
  };
  // Checks come at 3 s plus multiples of wait_time. On Dunmoor the scenario's 4 gives 7, 11, 15,
  // 19 and 23; Orrin's chat at 15 s removes his report at 19 but not the one at 15, and he is back
  // at 23. The operator's 5 gives 8, 13, 18 and 23, with Orrin missing at 18.
  const Case cases[] = {
      {"", "", {13.0, 13.0, 23.0}},
      {"Dunmoor", "", {7.0, 7.0, 11.0, 11.0, 15.0, 15.0, 19.0, 23.0, 23.0}},
      {"", "operator.ini", {}},  // 30 s on Glasswater: no check within 25 s
      {"Dunmoor", "operator.ini", {8.0, 8.0, 13.0, 13.0, 18.0, 23.0, 23.0}},
  };
  for (const Case& c : cases) {
    RunSettings settings;
    settings.map_override = c.map;
    // The path is made absolute here, while the current directory is still the test's. Without a
    // file name the override stays at its default and the scenario's own text applies.
    if (*c.ini != '\0') settings.ini_override = fs::absolute(c.ini).string();
    const MatchResult result = Play(MATCH, settings);
    ASSERT_TRUE(result.played) << result.error;
    EXPECT_EQ(Times(result, OutputKind::SERVER_LOG), c.check_times) << c.map << " " << c.ini;
  }
}

TEST_F(MatchRun, TheTimelineMarksWhatThePluginWrote) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(Play(MATCH, RunSettings{}, out).played);
  // C requires a repositioning between writing a stream and reading it, and the reading has to
  // start at the first byte.
  std::rewind(out);
  std::string printed;
  // The character is kept in an int so that EOF stays distinct from a byte of 0xFF.
  for (int c; (c = std::fgetc(out)) != EOF;) printed.push_back(static_cast<char>(c));
  std::fclose(out);
  // Each text is searched for on its own, so their order is not checked. The server-log entry has
  // no line break because it gives just the start of a longer line.
  for (const char* line : {
           "== match.toml: map Glasswater, 25 s of play ==\n",
           "    0.0s  [game log] _GENERAL New settings detected and loaded from stillmark.ini!\n",
           "    0.0s  Kestrel joins team 0 as player 1 at (0, 0, 0), facing 0, score 0\n",
           "   13.0s  [server log] [AFK] Kestrel's position(count: 1) score(0, count: 1)",
           "   13.0s  [console] ppage 1 move\n",
           "   15.0s  Orrin says \"back in a bit\"\n",
           "   25.0s  the match ends and the server unloads the plug-in\n",
       }) {
    EXPECT_NE(printed.find(line), std::string::npos) << line << "\nin:\n" << printed;
  }
}

TEST_F(MatchRun, AModuleThatCannotBeLoadedIsNoMatch) {
  RunSettings settings;
  // Nothing in the test creates this file, so loading fails; the failure must come back as an
  // unplayed result with an error.
  settings.host.plugin_path = (fs::current_path() / "no-such-module").string();
  const MatchResult result = Play(MATCH, settings);
  EXPECT_FALSE(result.played);
  EXPECT_NE(result.error.find("could not be loaded"), std::string::npos) << result.error;
}

// A refused table: one game-log line saying so, and nothing else all match.
TEST_F(MatchRun, ARefusedCommandTableGivesAQuietMatch) {
  RunSettings settings;
  // One above the expected 174, while the size stays at 816, so the version alone causes the
  // refusal. The match still counts as played.
  settings.host.table_version = 175;
  const MatchResult result = Play(MATCH, settings);
  ASSERT_TRUE(result.played) << result.error;
  ASSERT_EQ(result.produced.size(), 1u);
  EXPECT_EQ(result.produced[0].kind, OutputKind::GAME_LOG);
  EXPECT_EQ(result.produced[0].text,
            "_GENERAL Stillmark 1.0: the command table was refused (size 816, version 175; "
            "expected 816 and 174); the plug-in stays idle");
  EXPECT_TRUE(result.faults.empty());
}

}  // namespace
