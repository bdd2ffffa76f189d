// stillmark-host's command line: which options go together, and the exit
// status of a run of several scenario files, good and bad, in one process.
#include <gtest/gtest.h>

#include <cstdio>

#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/cli_fixture.h"
#include "tests/support/scenario_text_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/status_line_fixture.h"
#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/cli/match_command.h"

namespace {

using cli_fixture::Contents;
using cli_fixture::Parse;
using stillmark_host::cli::CliOptions;

// Options and files are mixed on purpose: a file may stand between options, a value may follow as
// the next argument or after "=", and the scenario files keep the order they were given in.
TEST(MatchCli, ScenariosAndMatchOptions) {
  CliOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--check", "a.toml", "--ini=op.ini", "--map", "Dunmoor", "b.toml", "--run-dir",
                     "runs", "--quiet", "--build", "1"},
                    options, error))
      << error;
  EXPECT_EQ(options.scenarios, (std::vector<std::string>{"a.toml", "b.toml"}));
  EXPECT_TRUE(options.check);
  EXPECT_TRUE(options.quiet);
  EXPECT_FALSE(options.load_report);
  EXPECT_EQ(options.ini, "op.ini");
  EXPECT_EQ(options.map, "Dunmoor");
  EXPECT_EQ(options.run_dir, "runs");
  EXPECT_EQ(options.build_name, "1");
  // No plug-in was named on this line, and the flag tells that apart from a path the user chose.
  EXPECT_FALSE(options.plugin_given);
}

// A refusal is Parse returning false with a message that holds the words of the case. A last
// "--map" has no value at all, while "--map=" has an empty one, so the two get different messages;
// a flag that takes no value, given one as in "--check=yes", counts as unknown.
TEST(MatchCli, BadCommandLines) {
  struct Case {
    std::vector<const char*> args;
    const char* words;
  };
  const Case cases[] = {
      {{}, "no scenario file given"},
      {{"--check"}, "no scenario file given"},
      {{"--load-report", "a.toml"}, "--load-report takes no scenario files"},
      {{"--load-report", "--check"}, "--load-report takes no scenario files"},
      {{"a.toml", "--map"}, "--map needs a value"},
      {{"a.toml", "--map="}, "bad value for --map"},
      {{"a.toml", "--check=yes"}, "unknown option --check"},
      {{"a.toml", "--verbose"}, "unknown option --verbose"},
      {{"a.toml", "--build", "2"}, "bad value for --build"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by an earlier one cannot satisfy the search below.
    CliOptions options;
    std::string error;
    EXPECT_FALSE(Parse(c.args, options, error)) << c.words;
    EXPECT_NE(error.find(c.words), std::string::npos) << error;
  }
  CliOptions options;
  std::string error;
  // The counterpart of the first cases: --load-report and --help are complete without a scenario
  // file.
  EXPECT_TRUE(Parse({"--load-report", "--build", "none"}, options, error)) << error;
  EXPECT_TRUE(Parse({"--help"}, options, error)) << error;
}

// A text inside a TOML basic string: its quotes and backslashes escaped.
std::string Toml_Quoted(const std::string& text) {
  std::string quoted;
  for (char c : text) {
    // The backslash goes in front of the character, so a"b becomes a\"b. Line breaks are passed
    // through as they are, and a TOML basic string cannot hold one, so the text must be a single
    // line.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted;
}

// Orrin's "joins_at" directly follows his player table because a TOML key belongs to the table
// opened last. Joining at 4 s, the very end, he leaves one player in the game until then, which is
// why the expected game log ends with the notice about too few players.
const std::string GOOD =
    "map = \"Glasswater\"\n"
    "end = 4\n"
    "[settings]\n"
    "text = \"[General]\\nwait_time=1\\npm_afk_marked_player=false\\n\"\n" +
    scenario_text_fixture::Player("Kestrel", 0) + scenario_text_fixture::Player("Orrin", 0) +
    "joins_at = 4\n"
    "[expect]\n"
    "server_log = []\n"
    "game_log = [\"_GENERAL New settings detected and loaded from stillmark.ini!\",\n"
    "  \"" +
    Toml_Quoted(status_line_fixture::Status_Line({.values = {{"pm_afk_marked_player", "false"}}})) +
    "\",\n"
    "  \"_GENERAL too few players: 1 in the game, min_players is 2; nobody is examined until "
    "there are 2\"]\n" +
    scenario_text_fixture::Signature_Host();

// The statuses rank 0 for a good run, 1 for output that differs, 2 for a file that cannot be used.
// A later good file must not lower the status, and a bad file must not stop the ones after it.
TEST(MatchCli, EveryFileIsPlayedAndTheWorstStatusWins) {
  scratch_fixture::ScratchDirectory scratch;
  // Kestrel is alone until the end: no check examines anyone.
  scratch_fixture::Write_Binary("good.toml", GOOD);
  std::string wrong = GOOD;
  // 15 is the length of "server_log = []", so exactly the empty list is swapped for one with a
  // line the match does not print. A change to that line in GOOD needs the same change here.
  wrong.replace(wrong.find("server_log = []"), 15, "server_log = [\"[AFK] x\"]");
  scratch_fixture::Write_Binary("wrong.toml", wrong);
  scratch_fixture::Write_Binary("bad.toml", "map = \"Glasswater\"\nend = -4\n");

  struct Case {
    std::vector<std::string> files;
    bool check;
    int status;
  };
  const Case cases[] = {
      {{"good.toml"}, true, 0},
      {{"good.toml", "wrong.toml"}, false, 0},  // without --check nothing is compared
      {{"wrong.toml", "good.toml"}, true, 1},
      {{"bad.toml", "wrong.toml", "good.toml"}, true, 2},
      {{"missing.toml"}, false, 2},
  };
  for (const Case& c : cases) {
    CliOptions options;
    options.scenarios = c.files;
    options.check = c.check;
    options.quiet = true;
    // New streams for each case, so text from an earlier run cannot satisfy a search in a later
    // one.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out != nullptr && err != nullptr);
    EXPECT_EQ(stillmark_host::cli::Run_Scenarios(options, out, err), c.status) << c.files[0];
    const std::string printed = Contents(out);
    const std::string problems = Contents(err);
    if (c.check) {
      // Each file that could be read got its verdict.
      for (const std::string& file : c.files) {
        // This file fails while it is being read, so there is no match to give a verdict on.
        if (file == "bad.toml") continue;
        EXPECT_NE(printed.find("check " + file + ": "), std::string::npos) << printed;
      }
    }
    if (c.status == 1) {
      // The missing line has blanks where a printed line would show its time, since it was never
      // printed.
      EXPECT_NE(printed.find("check wrong.toml: the plug-in's output differs from [expect]:\n"
                             "--- expected server_log\n"
                             "+++ server log of the match\n"
                             "-           [AFK] x\n"),
                std::string::npos)
          << printed;
    }
    if (c.status == 2) {
      // The position 2:7 is the value itself: in "end = -4" on the second line, the minus sign is
      // the seventh character.
      EXPECT_NE(
          problems.find(c.files[0] == "bad.toml" ? "bad.toml:2:7: \"end\" must not be negative"
                                                 : "missing.toml: cannot read"),
          std::string::npos)
          << problems;
    }
  }
  clean_host_fixture::Expect_Clean_Host();
}

// A file without expectations cannot pass a check by having nothing to compare: it gets status 2,
// like a file that cannot be read.
TEST(MatchCli, ACheckNeedsExpectations) {
  scratch_fixture::ScratchDirectory scratch;
  std::string unchecked = GOOD;
  // Everything from [expect] on is cut, including the host tables that follow it; map, settings
  // and players remain.
  unchecked.resize(unchecked.find("[expect]"));
  scratch_fixture::Write_Binary("unchecked.toml", unchecked);
  CliOptions options;
  options.scenarios = {"unchecked.toml"};
  options.check = true;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_TRUE(out != nullptr && err != nullptr);
  EXPECT_EQ(stillmark_host::cli::Run_Scenarios(options, out, err), 2);
  Contents(out);
  EXPECT_NE(Contents(err).find("unchecked.toml: --check needs an [expect] table"),
            std::string::npos);
}

}  // namespace
