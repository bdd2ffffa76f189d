// The report and the page in their fixed buffers (256 bytes each): a report
// too long is cut at the last character that fits, a page is never cut (a
// page text too long for it is refused at the load), and a player's name, which
// comes from a remote client, can neither forge a line nor steer formatting.
#include <algorithm>
#include <cstring>

#include "idle/report_text.h"
#include "settings/setting_rules.h"
#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"
#include "tests/support/probe_host_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;

constexpr size_t REPORT_LIMIT = IDLE_REPORT_BYTES - 1;
constexpr size_t PAGE_LIMIT = IDLE_PAGE_BYTES - 1;

// The first report's text after the name: its length decides where a long
// name makes the report reach the limit.
const size_t REPORT_TAIL = Idle_Report(1, "").size();

struct NameCase {
  const char* label;
  size_t name_length;
};

class ReportNameLengthTest : public DetectorCaseTest<NameCase> {};

TEST_P(ReportNameLengthTest, ReportIsCutToItsBuffer) {
  const std::string name(GetParam().name_length, 'K');
  Start_Host();
  Add_Second_Player();
  Spawn_Watched(name);
  const std::string whole = Idle_Report(1, name);
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{whole.substr(0, REPORT_LIMIT)});
}

const NameCase NAME_CASES[] = {
    {"one short of the limit", REPORT_LIMIT - REPORT_TAIL - 1},
    {"exactly the limit", REPORT_LIMIT - REPORT_TAIL},
    {"one past the limit", REPORT_LIMIT - REPORT_TAIL + 1},
    {"name alone fills the buffer", REPORT_LIMIT - 6},
    {"as long as the name's buffer holds", IDLE_REPORT_BYTES - 1},
    {"one longer than the name's buffer holds", IDLE_REPORT_BYTES},
    {"300 characters", 300},
    {"1000 characters", 1000},
};
INSTANTIATE_TEST_SUITE_P(Names, ReportNameLengthTest, testing::ValuesIn(NAME_CASES), CaseName());

TEST_F(DetectorTest, ThreeHundredCharacterNameGivesExactly255Characters) {
  Start_Host();
  Add_Second_Player();
  Spawn_Watched(std::string(300, 'O'));
  const std::vector<std::string> lines = Run_To_Check(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[AFK] " + std::string(REPORT_LIMIT - 6, 'O'));
}

class ReportCutNumberTest : public DetectorCaseTest<size_t> {};

// A name long enough puts the end of the line inside the score's digits (the
// parameter: how many of them are left): the line ends with those, the rest
// cut.
TEST_P(ReportCutNumberTest, NumberIsCutWhereTheLineEnds) {
  const std::string digits = "1234567";
  const std::string shown_after_empty_name = Report("", Counts{1, 1, 1, 1, digits});
  const size_t digits_at = shown_after_empty_name.find(digits);
  const std::string name(REPORT_LIMIT - digits_at - GetParam(), 'K');
  Start_Host();
  Add_Second_Player();
  Spawn_Watched(name);
  Score(1234567.0f);
  const std::string whole = Report(name, Counts{1, 1, 1, 1, digits});
  const std::vector<std::string> lines = Run_To_Check(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], whole.substr(0, REPORT_LIMIT));
  EXPECT_EQ(lines[0].substr(lines[0].size() - GetParam()), digits.substr(0, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(DigitsLeft, ReportCutNumberTest, testing::Range<size_t>(0, 8));

struct LengthCase {
  const char* label;
  int name_length;  // -1: no name, the report names the player by his ID
  bool near;        // with the nearby building's text
};

class ReportLengthTest : public testing::TestWithParam<LengthCase> {};

// The length the composition gives is the line's, so that the log writer
// need not measure it again: short lines, lines cut at 255, a line without a
// name; the counts and the score at the ends of the int range.
TEST_P(ReportLengthTest, GivesTheLengthOfTheLine) {
  const LengthCase& c = GetParam();
  simhost::Host host(probe_host_fixture::Probe_Options());
  const StillmarkInternals& internals = probe_host_fixture::Internals(host);
  ASSERT_NE(internals.Compose_Idle_Report, nullptr);
  const std::string name = c.name_length < 0 ? "" : std::string(c.name_length, 'K');
  const std::string near = c.near ? ", near Refinery" : "";
  IdleReport report{};
  report.name = c.name_length < 0 ? nullptr : name.c_str();
  report.player_id = -2147483647 - 1;
  report.position_unchanged = report.score_unchanged = true;
  report.facing_unchanged = report.shots_unchanged = true;
  report.position_count = 2147483647;
  report.score_count = 1234567;
  report.facing_count = 0;
  report.shots_count = 10;
  report.new_score = -2147483648.0f;
  report.near_building = near;
  char text[IDLE_REPORT_BYTES];
  std::memset(text, 'x', sizeof(text));
  const size_t length = internals.Compose_Idle_Report(report, text);
  const std::string shown = c.name_length < 0 ? "player -2147483648" : name;
  const std::string whole = Report(shown, Counts{2147483647, 1234567, 0, 10, "-2147483648", near});
  EXPECT_EQ(std::string(text), whole.substr(0, REPORT_LIMIT));
  EXPECT_EQ(length, std::strlen(text));
}

const LengthCase LENGTH_CASES[] = {
    {"short name", 7, true},     {"empty name", 0, false},   {"no name", -1, true},
    {"name of 60", 60, true},    {"name of 100", 100, true}, {"name of 249", 249, false},
    {"name of 300", 300, false},
};
INSTANTIATE_TEST_SUITE_P(Reports, ReportLengthTest, testing::ValuesIn(LENGTH_CASES), CaseName());

struct PrintableCase {
  const char* label;
  std::u16string name;
  const char* shown;
};

class ReportNameTextTest : public DetectorCaseTest<PrintableCase> {};

// Each control character of the name shows as '?', so the report stays one
// line; everything else of the name is taken as text, never as a format.
TEST_P(ReportNameTextTest, NameIsShownAsOneLineOfText) {
  const PrintableCase& c = GetParam();
  Start_Host();
  Add_Second_Player();
  StandIn().world.Add_Player(WATCHED_ID, c.name, 0);
  soldier = simhost::Spawn_Soldier(*host, WATCHED_ID, HOME, HOME_FACING);
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1, c.shown)});
}

const PrintableCase PRINTABLE_CASES[] = {
    {"line break", u"Kes\ntrel", "Kes?trel"},
    {"forged line", u"Kestrel's position(count: 1) hasn't changed.\n[12:00:00] [AFK] Orrin",
     "Kestrel's position(count: 1) hasn't changed.?[12:00:00] [AFK] Orrin"},
    {"carriage return", u"Kes\rtrel", "Kes?trel"},
    {"tab", u"Kes\ttrel", "Kes?trel"},
    {"delete", u"Kes\x7Ftrel", "Kes?trel"},
    {"escape and bell", u"\x1B[2J\a", "?[2J?"},
    {"unit separator", u"Kes\x1Ftrel", "Kes?trel"},
    {"only control characters", u"\n\r\n", "???"},
    {"format directives", u"%s%n%x%%", "%s%n%x%%"},
    {"empty name", u"", ""},
};
INSTANTIATE_TEST_SUITE_P(Names, ReportNameTextTest, testing::ValuesIn(PRINTABLE_CASES), CaseName());

struct PageCase {
  const char* label;
  std::string text;
  bool sent;
};

class ReportPageLengthTest : public DetectorCaseTest<PageCase> {};

// The page text from stillmark.ini (up to SETTINGS_TEXT_LIMIT characters)
// goes in unchanged, and the command is cut to its buffer; it still reaches
// the console, whose limit is HOST_CONSOLE_COMMAND_LIMIT.
TEST_P(ReportPageLengthTest, PageIsWholeOrNotSent) {
  DetectorIni settings;
  settings.page = true;
  settings.page_text = GetParam().text;
  game_log = true;
  Start_Host(settings);
  Spawn_Pair();
  Run_To_Check(1);
  const std::string whole = "ppage 1 " + GetParam().text;
  const std::vector<std::string> log = Game_Log();
  const std::string refusal = "_GENERAL pm_marked_player_string \"" + GetParam().text +
                              "\" is longer than 237 characters: with the longest player ID "
                              "(-2147483648) the page (\"ppage <ID> <text>\") would exceed the "
                              "console's 255 characters and be cut; no page is sent";
  if (!GetParam().sent) {
    EXPECT_TRUE(Console().empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), refusal), 1) << testing::PrintToString(log);
    return;
  }
  ASSERT_EQ(Console().size(), 1u);
  EXPECT_EQ(Console()[0].command, whole);
  EXPECT_LE(Console()[0].command.size(), PAGE_LIMIT);
  EXPECT_EQ(Console()[0].log_lines_before, 1u);
  EXPECT_EQ(std::count(log.begin(), log.end(), refusal), 0);
}

// A page text is taken when the page fits the console for every player ID:
// "ppage -2147483648 " is 18 characters, which leaves 237 of the 255.
const PageCase PAGE_CASES[] = {
    {"one short of the limit", std::string(PAGE_TEXT_LIMIT - 1, 'w'), true},
    {"exactly the limit", std::string(PAGE_TEXT_LIMIT, 'w'), true},
    {"one past the limit", std::string(PAGE_TEXT_LIMIT + 1, 'w'), false},
    {"the longest setting", std::string(SETTINGS_TEXT_LIMIT, 'w'), false},
    {"format directives", "50% off, %s %n %d", true},
};
INSTANTIATE_TEST_SUITE_P(Pages, ReportPageLengthTest, testing::ValuesIn(PAGE_CASES), CaseName());

// The longest page text taken is paged whole, never cut.
TEST_F(DetectorTest, PageOfTheLongestTextTakenIsWhole) {
  DetectorIni settings;
  settings.page = true;
  std::string text;
  for (int i = 0; i < PAGE_TEXT_LIMIT; ++i) text.push_back(static_cast<char>('a' + i % 26));
  settings.page_text = text;
  Start_Host(settings);
  Spawn_Pair();
  Run_To_Check(1);
  ASSERT_EQ(Console().size(), 1u);
  EXPECT_EQ(Console()[0].command, "ppage 1 " + text);
}

// A page whose text no section set is not sent: the word "null" is no page
// of the operator's.
TEST_F(DetectorTest, NoPageWithoutAPageText) {
  DetectorIni settings;
  settings.page = true;
  settings.page_text_written = false;
  Start_Host(settings);
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(2).size(), 2u);
  EXPECT_TRUE(Console().empty());
}

// Start-up that got no block for one of its allocations still gives a
// detector that never formats a missing page text: the page then has no text.
TEST_F(DetectorTest, StartUpWithoutABlockNeverPagesGarbage) {
  DetectorIni settings;
  settings.page = true;
  settings.page_text = "";
  Start_Host(settings);
  const size_t start_up_allocations = StandIn().call_log.Count("Host_Alloc");
  Finish_Host();
  size_t pages = 0;
  for (uint64_t failing = 1; failing <= start_up_allocations; ++failing) {
    SCOPED_TRACE("start-up allocation " + std::to_string(failing));
    Start_Host(settings, failing);
    Spawn_Pair();
    Run_To_Check(1);
    for (const ConsoleEntry& page : Console()) EXPECT_EQ(page.command, "ppage 1 ");
    pages += Console().size();
    Finish_Host();
  }
  // The failure that leaves the settings without a page text still pages.
  EXPECT_GE(pages, 1u);
}

}  // namespace
}  // namespace detector_fixture
