// The page text's placeholders: {idle_seconds} (the reports in a row times
// wait_time) and {seconds_left} (the seconds until the action; nothing
// without one) become numbers in each page; any other "{...}" and every '%'
// go out as written. A page with a placeholder goes out whole or not at all,
// within the page's 179 characters (and so the console's 255): a number is
// never cut short.
#include "host/accessors.h"
#include "idle/report_text.h"
#include "settings/setting_rules.h"
#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;

constexpr size_t PAGE_LIMIT = IDLE_PAGE_BYTES - 1;
static_assert(PAGE_LIMIT <= HOST_CONSOLE_COMMAND_LIMIT);

struct PlaceholderCase {
  const char* label;
  std::string text;
  const char* more;                   // more lines of [General]
  std::vector<std::string> commands;  // what reaches the console at checks 1 to 4
};

class DetectorPagePlaceholders : public DetectorCaseTest<PlaceholderCase> {};

TEST_P(DetectorPagePlaceholders, ExpandToNumbers) {
  const PlaceholderCase& c = GetParam();
  DetectorIni settings;  // a check every 10 s
  settings.page = true;
  settings.page_text = c.text;
  settings.more = c.more;
  Start_Host(settings);
  Spawn_Pair();
  for (int k = 1; k <= 4; ++k) Run_To_Check(k);
  std::vector<std::string> commands;
  for (const ConsoleEntry& entry : Console()) commands.push_back(entry.command);
  EXPECT_EQ(commands, c.commands);
}

const std::string WIDE(PAGE_LIMIT - 8 - 2, 'w');  // room for "ppage 1 " and two digits
// The longest text beside one placeholder that the settings take.
const std::string AT_LIMIT(static_cast<size_t>(PAGE_TEXT_LIMIT) - 14, 'w');

const PlaceholderCase PLACEHOLDER_CASES[] = {
    {"idle seconds",
     "idle {idle_seconds} s",
     "",
     {"ppage 1 idle 10 s", "ppage 1 idle 20 s", "ppage 1 idle 30 s", "ppage 1 idle 40 s"}},
    {"idle seconds twice, from the second report",
     "{idle_seconds}/{idle_seconds}",
     "page_after=2\n",
     {"ppage 1 20/20", "ppage 1 30/30", "ppage 1 40/40"}},
    {"seconds left without an action", "left {seconds_left} s", "",
     std::vector<std::string>(4, "ppage 1 left  s")},
    {"seconds left with an action after zero reports", "left {seconds_left} s",
     "action_command=remove_idle %d\n", std::vector<std::string>(4, "ppage 1 left  s")},
    {"seconds left with an action that is off", "left {seconds_left} s",
     "action_after=3\naction_command=remove_idle\n",
     std::vector<std::string>(4, "ppage 1 left  s")},
    // The page before the action at the third report says 0; the count then
    // starts again.
    {"seconds left until the action",
     "left {seconds_left} s",
     "action_after=3\naction_command=remove_idle %d\n",
     {"ppage 1 left 20 s", "ppage 1 left 10 s", "ppage 1 left 0 s", "remove_idle 1",
      "ppage 1 left 20 s"}},
    {"both",
     "{idle_seconds}+{seconds_left}",
     "action_after=2\naction_command=remove_idle %d\n",
     {"ppage 1 10+10", "ppage 1 20+0", "remove_idle 1", "ppage 1 10+10", "ppage 1 20+0",
      "remove_idle 1"}},
    // Only the two words exactly, in small letters and whole.
    {"other braces as written",
     "{name} {Idle_Seconds} {idle_seconds {seconds_left} {{idle_seconds}} {} }{",
     "",
     {"ppage 1 {name} {Idle_Seconds} {idle_seconds  {10} {} }{",
      "ppage 1 {name} {Idle_Seconds} {idle_seconds  {20} {} }{",
      "ppage 1 {name} {Idle_Seconds} {idle_seconds  {30} {} }{",
      "ppage 1 {name} {Idle_Seconds} {idle_seconds  {40} {} }{"}},
    {"format directives as written",
     "%s %d {idle_seconds}%% %n",
     "",
     {"ppage 1 %s %d 10%% %n", "ppage 1 %s %d 20%% %n", "ppage 1 %s %d 30%% %n",
      "ppage 1 %s %d 40%% %n"}},
    // At the longest text the settings take (PAGE_TEXT_LIMIT, placeholders
    // counted as written): the numbers, shorter than their placeholders, always
    // fit; one character more and the text is refused: no page at all.
    {"the longest text with a number",
     AT_LIMIT + "{idle_seconds}",
     "",
     {"ppage 1 " + AT_LIMIT + "10", "ppage 1 " + AT_LIMIT + "20", "ppage 1 " + AT_LIMIT + "30",
      "ppage 1 " + AT_LIMIT + "40"}},
    {"one past the longest text", AT_LIMIT + "w{idle_seconds}", "", {}},
    {"seconds left empty at the longest text", AT_LIMIT + "{seconds_left}", "",
     std::vector<std::string>(4, "ppage 1 " + AT_LIMIT)},
    {"no placeholder, the longest text whole", AT_LIMIT + "w{idle_second}", "",
     std::vector<std::string>(4, "ppage 1 " + AT_LIMIT + "w{idle_second}")},
    {"no placeholder, one past the longest text", AT_LIMIT + "ww{idle_second}", "", {}},
    {"the longest setting", std::string(SETTINGS_TEXT_LIMIT - 14, 'w') + "{idle_seconds}", "", {}},
};
INSTANTIATE_TEST_SUITE_P(Pages, DetectorPagePlaceholders, testing::ValuesIn(PLACEHOLDER_CASES),
                         CaseName());

// A page that does not fit is left out alone: the report line is written,
// and the action still runs.
class DetectorPagePlaceholdersTooLong : public DetectorTest {};

TEST_F(DetectorPagePlaceholdersTooLong, TheReportAndTheActionStay) {
  DetectorIni settings;
  settings.page = true;
  settings.page_text = WIDE + "w{idle_seconds}";
  settings.more = "action_after=1\naction_command=remove_idle %d\n";
  Start_Host(settings);
  Spawn_Pair();
  const std::vector<std::string> lines = Run_To_Check(1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Idle_Report(1));
  ASSERT_EQ(Console().size(), 1u);
  EXPECT_EQ(Console()[0].command, "remove_idle 1");
}

}  // namespace
}  // namespace detector_fixture
