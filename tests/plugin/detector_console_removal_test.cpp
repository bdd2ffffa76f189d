// A host console that acts on the page at once, as a removal command would:
// while it runs the page it destroys the soldier's detector (or takes the
// soldier out of the game). The page is the check's last act: the detector is
// never touched after it, no timer is started for a destroyed script, and the
// report line was written before the page.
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
  Removal removal;
};

void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.label; }

class DetectorConsoleRemoval : public DetectorCaseTest<RemovalCase> {};

TEST_P(DetectorConsoleRemoval, ThePageIsTheLastThingTheCheckDoes) {
  DetectorIni ini;
  ini.page = true;
  ini.page_text = "you will be removed";
  Start_Host(ini);
  Spawn_Pair();
  ASSERT_TRUE(removal_fixture::Redirect_Console());
  void* detector = Detector();
  pending = removal_fixture::PendingRemoval{host, soldier, GetParam().removal, 0};

  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  EXPECT_EQ(pending.host, nullptr) << "the page never reached the console";
  EXPECT_EQ(pending.log_lines_at_first_command, 1u) << "the report line comes before the page";
  EXPECT_EQ(StandIn().world.Console().Commands(),
            std::vector<std::string>{"ppage 1 you will be removed"});
  removal_fixture::Expect_Detector_Gone(detector);
  // Nothing more comes from the soldier's detector.
  StandIn().clock.Run_Until(Check_Time(4));
  EXPECT_TRUE(New_Lines().empty());
  EXPECT_EQ(StandIn().world.Console().Commands().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Removals, DetectorConsoleRemoval,
                         testing::Values(RemovalCase{"DestroysTheDetector",
                                                     Removal::DESTROY_DETECTOR},
                                         RemovalCase{"RemovesTheSoldier", Removal::REMOVE_SOLDIER}),
                         CaseName());

}  // namespace
}  // namespace detector_fixture
