// Recording a scenario's expectations: texts written as TOML reads them back,
// the [expect] table put where the old one stood and nothing else changed,
// and a recorded scenario that passes its own check.
#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <cstdio>

#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "tests/support/cli_fixture.h"
#include "tests/support/scenario_text_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/cli/match_command.h"
#include "tools/stillmark-host/match/expectation_record.h"

namespace {

using Ran = cli_fixture::Printed;
using cli_fixture::Stillmark_Host;
using stillmark_host::match::OutputKind;
using stillmark_host::match::ProducedLine;
using stillmark_host::match::Record_Expectations;

// Each text is written by Toml_Text and read back by toml++, so the check is on what a reader
// gets, not on how the text was escaped.
TEST(ScenarioRecord, TextsReadBackAsThemselves) {
  const std::string texts[] = {
      "plain",
      "",
      "a \"quoted\" word and a back\\slash",
      "tab\there, line\nbreak, return\r",
      std::string("escape \x1b[1m, delete \x7f, bell \x07"),
      "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",  // two-, three- and four-byte UTF-8
      "[AFK] Kestrel's position(count: 1) hasn't changed.",
  };
  for (const std::string& text : texts) {
    const std::string quoted = stillmark_host::match::Toml_Text(text);
    // A raw newline would end a basic TOML string early, so the line break inside "line\nbreak"
    // has to come out as an escape.
    EXPECT_EQ(quoted.find('\n'), std::string::npos) << quoted;
    const toml::table table = toml::parse("x = " + quoted);
    EXPECT_EQ(table["x"].value<std::string>(), text) << quoted;
  }
  EXPECT_EQ(stillmark_host::match::Toml_Text("a\"b\\c\x1b"), "\"a\\\"b\\\\c\\u001B\"");
}

// The game-log line at 0.0 s stands between two server-log lines, so a table written simply in
// list order would not match: lines are grouped by kind, and keep their order within it.
const std::vector<ProducedLine> PRODUCED = {
    {13.0, OutputKind::SERVER_LOG, "[AFK] Kestrel's position(count: 1) hasn't changed."},
    {0.0, OutputKind::GAME_LOG, "_GENERAL New settings detected and loaded from stillmark.ini!"},
    {23.0, OutputKind::SERVER_LOG, "[AFK] Kestrel's position(count: 2) hasn't changed."},
};

// No console line is in PRODUCED, yet the key is expected as an empty list. That way a recorded
// scenario also states that nothing was sent.
const std::string TABLE =
    "[expect]\n"
    "server_log = [\n"
    "  \"[AFK] Kestrel's position(count: 1) hasn't changed.\",\n"
    "  \"[AFK] Kestrel's position(count: 2) hasn't changed.\",\n"
    "]\n"
    "console = []\n"
    "game_log = [\n"
    "  \"_GENERAL New settings detected and loaded from stillmark.ini!\",\n"
    "]\n";

TEST(ScenarioRecord, TheTableListsEachKindInOrder) {
  std::string table;
  std::string error;
  ASSERT_TRUE(stillmark_host::match::Expect_Table_Text(PRODUCED, "\n", table, error)) << error;
  EXPECT_EQ(table, TABLE);
  // The same string is passed again while it still holds the first table, so the result must
  // replace the old content and not be appended to it.
  ASSERT_TRUE(stillmark_host::match::Expect_Table_Text({}, "\r\n", table, error)) << error;
  EXPECT_EQ(table, "[expect]\r\nserver_log = []\r\nconsole = []\r\ngame_log = []\r\n");
  // Bytes that are no UTF-8 cannot be expected: nothing is written for them.
  for (const char* bad :
       {"name \xE9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    // In turn: a lead byte with nothing after it, an overlong form of "/", a UTF-16 surrogate
    // (U+D800), a code point past U+10FFFF, and a three-byte sequence cut after two.
    const std::vector<ProducedLine> produced = {{12.0, OutputKind::SERVER_LOG, bad}};
    EXPECT_FALSE(stillmark_host::match::Expect_Table_Text(produced, "\n", table, error)) << bad;
    EXPECT_NE(error.find("a server log line at 12.0 s holds bytes that are not UTF-8"),
              std::string::npos)
        << error;
  }
}

struct RecordCase {
  const char* name;
  std::string scenario;
  std::string recorded;
};

// These keys belong to the root table, so this text has to come first: after a [table] header they
// would belong to that table.
const std::string TOP = "# a match\nmap = \"Glasswater\"\nend = 30\n";
const std::string PLAYER = "[[player]]\nname = \"Kestrel\"\nteam = 0\nposition = [0, 0, 0]\n";

// The replaced span runs from the [expect] header, with any comment on that line, to the end of
// its last value; the blank line after it stays. A table added at the end is set off by one blank
// line, so a file whose last line is unended gains two newlines: one to end that line, one for the
// gap.
const RecordCase RECORD_CASES[] = {
    // The old table and its values go, the comments around it stay.
    {"ReplacedInTheMiddle",
     TOP +
         "# what it writes\n[expect]  # by hand\nserver_log = [\n  \"old\",\n  \"older\"\n]\n"
         "console = [\"ppage 1 x\"]\n\n# the player\n" +
         PLAYER,
     TOP + "# what it writes\n" + TABLE + "\n# the player\n" + PLAYER},
    {"ReplacedAtTheEnd", TOP + PLAYER + "[expect]\ngame_log = []", TOP + PLAYER + TABLE},
    {"AnEmptyTable", TOP + "[expect]\n" + PLAYER, TOP + TABLE + PLAYER},
    {"AddedWhenMissing", TOP + PLAYER, TOP + PLAYER + "\n" + TABLE},
    {"AddedAfterALastLineWithoutEnd", TOP + "[log]\nprefix = \"g\"",
     TOP + "[log]\nprefix = \"g\"\n\n" + TABLE},
};

class RecordInto : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordInto, PutsTheTableWhereTheOldOneStood) {
  std::string recorded;
  std::string error;
  ASSERT_TRUE(Record_Expectations(GetParam().scenario, PRODUCED, recorded, error)) << error;
  EXPECT_EQ(recorded, GetParam().recorded);
}

INSTANTIATE_TEST_SUITE_P(ScenarioRecord, RecordInto, testing::ValuesIn(RECORD_CASES),
                         [](const testing::TestParamInfo<RecordCase>& info) {
                           // GoogleTest takes only letters, digits and underscores here, and each
                           // name must be unique in the suite.
                           return std::string(info.param.name);
                         });

// Expects bare LF input: a text that already had CRLF would come out with two carriage returns per
// line.
std::string With_Crlf(const std::string& text) {
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

TEST(ScenarioRecord, AFileWithCrLfKeepsIt) {
  std::string recorded;
  std::string error;
  ASSERT_TRUE(Record_Expectations(With_Crlf(TOP + "[expect]\nconsole = []\n" + PLAYER), PRODUCED,
                                  recorded, error))
      << error;
  // The new table has to take its line ends from the scenario around it; PRODUCED carries none
  // that could tell.
  EXPECT_EQ(recorded, With_Crlf(TOP + TABLE + PLAYER));
}

// An inline table, a dotted key and a subtable all define expect without an [expect] header whose
// lines could be swapped out. The last text is not valid TOML at all. Each must give false and a
// message.
TEST(ScenarioRecord, ExpectationsNotInATableOfTheirOwnAreLeftAlone) {
  for (const std::string& text :
       {TOP + "expect = { console = [] }\n", TOP + "expect.console = []\n", TOP + "[expect.more]\n",
        std::string("map = ")}) {
    std::string recorded;
    std::string error;
    EXPECT_FALSE(Record_Expectations(text, PRODUCED, recorded, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

// Kestrel and Orrin idle; checks at 13 and 23 s. The [expect] is wrong.
const std::string MATCH =
    "map = \"Glasswater\"\n"
    "end = 25\n"
    "[settings]\n"
    "text = \"[General]\\nwait_time=10\\npm_marked_player_string=move \\\"now\\\"\\n\"\n"
    "[expect]\n"
    "server_log = [\"[AFK] nobody\"]\n" +
    scenario_text_fixture::Kestrel_And_Orrin() + scenario_text_fixture::Signature_Host();

TEST(ScenarioRecord, ARecordedScenarioPassesItsCheck) {
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary("match.toml", MATCH);
  // Status 1 means the match ran and differed from its expectations; a scenario that cannot be
  // used gives 2, as at the end of this test.
  EXPECT_EQ(Stillmark_Host({"--check", "--quiet", "match.toml"}).status, 1);

  // To standard output: the scenario and nothing else.
  const Ran to_out = Stillmark_Host({"--record", "match.toml"});
  EXPECT_EQ(to_out.status, 0) << to_out.err;
  EXPECT_EQ(to_out.err, "");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 proves
  // nothing was printed before the scenario.
  EXPECT_EQ(to_out.out.rfind("map = \"Glasswater\"\n", 0), 0u) << to_out.out;
  // The quotes around "now" are unescaped when the settings text is read, reach the console
  // command bare, and must be escaped again in the recorded list.
  EXPECT_NE(to_out.out.find("console = [\n  \"ppage 1 move \\\"now\\\"\",\n"), std::string::npos)
      << to_out.out;
  EXPECT_EQ(scratch_fixture::Read_Binary("match.toml"), MATCH);

  // Into a file, which then passes --check; recording it again changes nothing.
  const Ran to_file =
      Stillmark_Host({"--record", "--quiet", "--output", "recorded.toml", "match.toml"});
  EXPECT_EQ(to_file.status, 0) << to_file.err;
  // Two idle players at two checks make 4 reports, and each report has its page, hence 4 console
  // commands. This line is printed even with --quiet.
  EXPECT_EQ(to_file.out,
            "recorded match.toml into recorded.toml (4 server-log line(s), 4 console command(s), "
            "2 game-log line(s))\n");
  EXPECT_EQ(scratch_fixture::Read_Binary("recorded.toml"), to_out.out);
  const Ran check = Stillmark_Host({"--check", "--quiet", "recorded.toml"});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_NE(check.out.find("check recorded.toml: as expected"), std::string::npos) << check.out;
  // In place, as a contributor updates a scenario after changing a text.
  EXPECT_EQ(
      Stillmark_Host({"--record", "--quiet", "--output=recorded.toml", "recorded.toml"}).status, 0);
  // Input and output are the same file here, so the scenario must be read in full before the
  // output is opened for writing. Equal bytes show that recording replaces its own table without
  // adding blank lines.
  EXPECT_EQ(scratch_fixture::Read_Binary("recorded.toml"), to_out.out);

  // A bad scenario is recorded nowhere.
  scratch_fixture::Write_Binary("bad.toml", "map = \"Glasswater\"\nend = -1\n");
  const Ran bad = Stillmark_Host({"--record", "--output", "bad_recorded.toml", "bad.toml"});
  EXPECT_EQ(bad.status, 2);
  // The negative end is refused before any output is opened, so a failed recording leaves no empty
  // or partial file.
  EXPECT_FALSE(std::filesystem::exists("bad_recorded.toml"));
  // Checked last, so that it covers the runs above, the refused scenario included.
  EXPECT_EQ(simhost::StandIn().heap.Leak_Report(), "");
}

}  // namespace
