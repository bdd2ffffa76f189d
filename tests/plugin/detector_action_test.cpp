// The operator's action: at the action_after-th report in a row the check
// runs action_command on the host console, its one %d replaced by the
// player's ID, after the report line and one server-log line of its own, and
// after the page when there is one; the reports in a row then start again
// from 0. A command without exactly one %d (and no other % sequence) is no
// action. Nothing the player controls goes into the command, which never
// runs cut: one that could exceed the console's HOST_CONSOLE_COMMAND_LIMIT
// characters for some player ID is refused at the load.
#include <algorithm>

#include "host/accessors.h"
#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;
using simhost::Binding;

class DetectorAction : public DetectorTest {
 protected:
  void Start(const std::string& more, bool page = false) {
    DetectorIni settings;
    settings.page = page;
    settings.more = more;
    Start_Host(settings);
    Spawn_Pair();
  }
};

TEST_F(DetectorAction, RunsAtTheNthReportInARowAndCountsAgainAfterIt) {
  Start("action_after=3\naction_command=remove_idle %d now\n");
  EXPECT_EQ(Run_To_Check(2).size(), 2u);
  EXPECT_TRUE(Console().empty());
  EXPECT_EQ(Run_To_Check(3), (std::vector<std::string>{
                                 Idle_Report(3),
                                 Action_Line("Kestrel", 1, 3, "remove_idle 1 now"),
                             }));
  ASSERT_EQ(Console().size(), 1u);
  EXPECT_EQ(Console()[0].command, "remove_idle 1 now");
  EXPECT_EQ(Console()[0].log_lines_before, 4u) << "both lines come before the command";
  // Still standing: three more reports, and the action again at the third.
  EXPECT_EQ(Run_To_Check(5).size(), 2u);
  EXPECT_EQ(Console().size(), 1u);
  EXPECT_EQ(Run_To_Check(6), (std::vector<std::string>{
                                 Idle_Report(6),
                                 Action_Line("Kestrel", 1, 3, "remove_idle 1 now"),
                             }));
  EXPECT_EQ(Console_Commands(),
            (std::vector<std::string>{"remove_idle 1 now", "remove_idle 1 now"}));
}

// With paging: every report is paged, and the action's report too, the page first.
TEST_F(DetectorAction, ThePageComesFirst) {
  Start("page_after=2\naction_after=2\naction_command=remove_idle %d\n", true);
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  EXPECT_TRUE(Console().empty());
  EXPECT_EQ(Run_To_Check(2), (std::vector<std::string>{
                                 Idle_Report(2),
                                 Action_Line("Kestrel", 1, 2, "remove_idle 1"),
                             }));
  EXPECT_EQ(Console_Commands(), (std::vector<std::string>{"ppage 1 wake up", "remove_idle 1"}));
  // The count starts again: the next report is the first in a row, unpaged.
  EXPECT_EQ(Run_To_Check(3), std::vector<std::string>{Idle_Report(3)});
  EXPECT_EQ(Console().size(), 2u);
}

TEST_F(DetectorAction, AtEveryReportWithOne) {
  Start("action_after=1\naction_command=%d\n");
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(Run_To_Check(k), (std::vector<std::string>{
                                   Idle_Report(k),
                                   Action_Line("Kestrel", 1, 1, "1"),
                               }));
  }
  EXPECT_EQ(Console_Commands(), (std::vector<std::string>{"1", "1", "1"}));
}

// A check that reports nothing sets the count back: activity, or every reading changed.
TEST_F(DetectorAction, ACheckWithoutAReportStartsTheCountAgain) {
  Start("action_after=2\naction_command=remove_idle %d\n");
  EXPECT_EQ(Run_To_Check(1).size(), 1u);
  Run_Into_Interval(2);
  Chat();
  EXPECT_EQ(Run_To_Check(2), std::vector<std::string>{});
  EXPECT_EQ(Run_To_Check(3).size(), 1u);
  Move({10.0f, 0.0f, 0.0f});
  Turn_To(HOME_FACING + 3.0f);
  Score(100.0f);
  EXPECT_EQ(Run_To_Check(4), std::vector<std::string>{});
  EXPECT_EQ(Run_To_Check(5).size(), 1u);
  EXPECT_TRUE(Console().empty());
  EXPECT_EQ(Run_To_Check(6).size(), 2u);
  EXPECT_EQ(Console_Commands(), std::vector<std::string>{"remove_idle 1"});
}

struct OffCase {
  const char* label;
  std::string command;  // as written after "action_command="
};

class DetectorActionOff : public DetectorCaseTest<OffCase> {};

// No command with exactly one %d and no other % sequence: no action at any
// report, no action line; the reports and pages go on.
TEST_P(DetectorActionOff, NoActionWithoutAPlayerAction) {
  DetectorIni settings;
  settings.page = true;
  settings.more = "action_after=1\naction_command=" + GetParam().command + "\n";
  Start_Host(settings);
  Spawn_Pair();
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(Run_To_Check(k), std::vector<std::string>{Idle_Report(k)});
  }
  EXPECT_EQ(Console_Commands(), std::vector<std::string>(3, "ppage 1 wake up"));
}

const OffCase OFF_CASES[] = {
    {"empty", ""},
    {"no sequence", "remove_idle"},
    {"escaped percent", "remove_idle %%d"},
    {"a text sequence", "remove_idle %s"},
    {"an ID and a text", "remove_idle %d %s"},
    {"two IDs", "remove_idle %d %d"},
    {"a percent sign at the end", "remove_idle %d 100%"},
    {"a wide number", "remove_idle %ld"},
    {"upper case", "remove_idle %D"},
};
INSTANTIATE_TEST_SUITE_P(Commands, DetectorActionOff, testing::ValuesIn(OFF_CASES), CaseName());

// A command whose ID makes it longer than the console takes is cut to the
// console's limit, as the console would refuse it whole.
// A command the longest player ID (-2147483648, 11 characters) could push
// past the console's 255 characters is refused at the load, with a line: a
// cut could fall on the ID and name another player. The longest command
// that fits runs whole.
struct LongActionCase {
  const char* label;
  size_t length;  // of action_command, "remove_idle %d " and x's
  bool runs;
};

class DetectorLongAction : public DetectorCaseTest<LongActionCase> {};

TEST_P(DetectorLongAction, RunsWholeOrIsRefusedAtTheLoad) {
  const std::string text = "remove_idle %d " + std::string(GetParam().length - 15, 'x');
  game_log = true;
  DetectorIni settings;
  settings.more = "action_after=1\naction_command=" + text + "\n";
  Start_Host(settings);
  Spawn_Pair();
  const std::string command = "remove_idle 1 " + text.substr(15);
  const std::string refusal =
      "_GENERAL action_command \"" + text +
      "\" is longer than 246 characters: with the longest player ID (-2147483648) the command "
      "would exceed the console's 255 characters and be cut; the action is off";
  const std::vector<std::string> log = Game_Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), refusal), GetParam().runs ? 0 : 1);
  if (GetParam().runs) {
    EXPECT_EQ(Run_To_Check(1),
              (std::vector<std::string>{Idle_Report(1), Action_Line("Kestrel", 1, 1, command)}));
    EXPECT_EQ(Console_Commands(), std::vector<std::string>{command});
  } else {
    EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
    EXPECT_TRUE(Console_Commands().empty());
  }
}

const LongActionCase LONG_ACTION_CASES[] = {
    {"the longest that fits", 246, true},
    {"one more", 247, false},
    {"a cut on the ID", 251, false},
    {"the ID past the limit", 300, false},
};
INSTANTIATE_TEST_SUITE_P(Commands, DetectorLongAction, testing::ValuesIn(LONG_ACTION_CASES),
                         CaseName());

// The player's name goes into the log line (as a report shows it), never into the command.
TEST_F(DetectorAction, TheNameIsNeverPartOfTheCommand) {
  DetectorIni settings;
  settings.more = "action_after=1\naction_command=remove_idle %d\n";
  Start_Host(settings);
  Add_Second_Player();
  Spawn_Watched("%d; quit\n%s");
  EXPECT_EQ(Run_To_Check(1), (std::vector<std::string>{
                                 Report("%d; quit?%s", Counts{1, 1, 1, 1}),
                                 Action_Line("%d; quit?%s", 1, 1, "remove_idle 1"),
                             }));
  EXPECT_EQ(Console_Commands(), std::vector<std::string>{"remove_idle 1"});
}

// Without a console in the host build the action cannot run: no line says it
// did, and the count is not set back by it.
TEST_F(DetectorAction, NoConsoleNoAction) {
  layout.foreign_bindings.set(static_cast<size_t>(Binding::Host_Console_Input));
  Start("action_after=1\naction_command=remove_idle %d\n");
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(Run_To_Check(k), std::vector<std::string>{Idle_Report(k)});
  }
  EXPECT_TRUE(StandIn().world.Console().Commands().empty());
}

// A soldier without a player gives no ID: the action has nobody to name.
TEST_F(DetectorAction, NoActionForASoldierWithoutAPlayer) {
  DetectorIni settings;
  settings.page = true;
  settings.more = "action_after=1\naction_command=remove_idle %d\n";
  Start_Host(settings);
  Spawn_Without_Player();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Report("None", Counts{1, 1, 1, 1})});
  EXPECT_EQ(Console_Commands(), std::vector<std::string>{"ppage -1 wake up"});
}

}  // namespace
}  // namespace detector_fixture
