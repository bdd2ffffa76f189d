// A host console that acts on the first command of a check at once, as a
// removal command would: while it runs that command it destroys the soldier's
// detector (or takes the soldier out of the game). With the page and the
// action due in the same check, both were composed before the first went out:
// the action still reaches the console, nothing touches the destroyed
// detector (the linux32 build's AddressSanitizer sees any such touch), no
// timer is started for it, and both log lines came first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"
#include "tests/support/removal_fixture.h"

namespace detector_fixture {
namespace {

using simhost::StandIn;

using removal_fixture::pending;
using removal_fixture::Removal;

struct RemovalCase {
  const char* label;
  bool page;
  Removal removal;
  std::vector<std::string> commands;
};

void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.label; }

class DetectorActionRemoval : public DetectorCaseTest<RemovalCase> {};

TEST_P(DetectorActionRemoval, NothingTouchesTheDetectorAfterTheFirstCommand) {
  const RemovalCase& c = GetParam();
  DetectorIni ini;
  ini.page = c.page;
  ini.page_text = "you will be removed";
  ini.more = "action_after=2\naction_command=remove_idle %d\n";
  Start_Host(ini);
  Spawn_Pair();
  ASSERT_TRUE(removal_fixture::Redirect_Console());
  void* detector = Detector();
  Run_To_Check(1);
  const size_t earlier = StandIn().world.Console().Count();
  pending = removal_fixture::PendingRemoval{host, soldier, c.removal, 0};

  EXPECT_EQ(Run_To_Check(2), (std::vector<std::string>{
                                 Idle_Report(2),
                                 Action_Line("Kestrel", 1, 2, "remove_idle 1"),
                             }));
  EXPECT_EQ(pending.host, nullptr) << "no command reached the console";
  EXPECT_EQ(pending.log_lines_at_first_command, 3u) << "every line comes before the commands";
  const auto Commands_Of_Check_2 = [earlier] {
    const std::vector<std::string>& all = StandIn().world.Console().Commands();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(earlier), all.end());
  };
  EXPECT_EQ(Commands_Of_Check_2(), c.commands);
  removal_fixture::Expect_Detector_Gone(detector);
  StandIn().clock.Run_Until(Check_Time(5));
  EXPECT_TRUE(New_Lines().empty());
  EXPECT_EQ(Commands_Of_Check_2(), c.commands);
}

const std::vector<std::string> PAGE_AND_ACTION = {"ppage 1 you will be removed", "remove_idle 1"};
const std::vector<std::string> ACTION_ONLY = {"remove_idle 1"};

INSTANTIATE_TEST_SUITE_P(
    Removals, DetectorActionRemoval,
    testing::Values(
        RemovalCase{"PageDestroysTheDetector", true, Removal::DESTROY_DETECTOR, PAGE_AND_ACTION},
        RemovalCase{"PageRemovesTheSoldier", true, Removal::REMOVE_SOLDIER, PAGE_AND_ACTION},
        RemovalCase{"ActionDestroysTheDetector", false, Removal::DESTROY_DETECTOR, ACTION_ONLY},
        RemovalCase{"ActionRemovesTheSoldier", false, Removal::REMOVE_SOLDIER, ACTION_ONLY}),
    CaseName());

}  // namespace
}  // namespace detector_fixture
