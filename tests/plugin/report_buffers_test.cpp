// The report and the page in their fixed buffers (256 and 180 bytes): a text
// too long is cut at the last character that fits, and a player's name, which
// comes from a remote client, can neither forge a line nor steer formatting.
#include "idle/report_text.h"
#include "settings/setting_rules.h"
#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"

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
};

class ReportPageLengthTest : public DetectorCaseTest<PageCase> {};

// The page text from stillmark.ini (up to SETTINGS_TEXT_LIMIT characters)
// goes in unchanged, and the command is cut to its buffer; it still reaches
// the console, whose limit is HOST_CONSOLE_COMMAND_LIMIT.
TEST_P(ReportPageLengthTest, PageIsCutToItsBuffer) {
  DetectorIni settings;
  settings.page = true;
  settings.page_text = GetParam().text;
  Start_Host(settings);
  Spawn_Pair();
  Run_To_Check(1);
  const std::string whole = "ppage 1 " + GetParam().text;
  ASSERT_EQ(Console().size(), 1u);
  EXPECT_EQ(Console()[0].command, whole.substr(0, PAGE_LIMIT));
  EXPECT_EQ(Console()[0].log_lines_before, 1u);
}

// "ppage 1 " is 8 characters.
const PageCase PAGE_CASES[] = {
    {"one short of the limit", std::string(PAGE_LIMIT - 8 - 1, 'w')},
    {"exactly the limit", std::string(PAGE_LIMIT - 8, 'w')},
    {"one past the limit", std::string(PAGE_LIMIT - 8 + 1, 'w')},
    {"the longest setting", std::string(SETTINGS_TEXT_LIMIT, 'w')},
    {"format directives", "50% off, %s %n %d"},
};
INSTANTIATE_TEST_SUITE_P(Pages, ReportPageLengthTest, testing::ValuesIn(PAGE_CASES), CaseName());

// The longest text arrives whole from the settings: the cut is the page's.
TEST_F(DetectorTest, PageOfTheLongestSettingIs179Characters) {
  DetectorIni settings;
  settings.page = true;
  std::string text;
  for (int i = 0; i < SETTINGS_TEXT_LIMIT; ++i) text.push_back(static_cast<char>('a' + i % 26));
  settings.page_text = text;
  Start_Host(settings);
  Spawn_Pair();
  Run_To_Check(1);
  ASSERT_EQ(Console().size(), 1u);
  EXPECT_EQ(Console()[0].command.size(), PAGE_LIMIT);
  EXPECT_EQ(Console()[0].command, "ppage 1 " + text.substr(0, PAGE_LIMIT - 8));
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
