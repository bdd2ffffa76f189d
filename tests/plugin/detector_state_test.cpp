// The detector's own state: every field has a value from its construction, so
// that a check timer the host delivers before the first snapshot (or before
// On_Created) reads nothing unset and takes the snapshot instead; and the
// counts stop at their largest value however long a player stays idle.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "simhost/process/call_log.h"
#include "simhost/scripts/attached_scripts.h"
#include "simhost/stand_in_state.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/detector_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace detector_fixture {
namespace {

using simhost::StandIn;

// Byte offsets of the detector's four counts.
constexpr size_t COUNT_OFFSETS[] = {28, 32, 36, 40};

class DetectorState : public DetectorTest {};

// A detector the host made by name and never started (no On_Created): its
// first check timer takes the snapshot, and the check after it counts from 0.
TEST_F(DetectorState, ACheckBeforeAnySnapshotTakesTheSnapshot) {
  Start_Host();
  Add_Second_Player();
  StandIn().world.Add_Player(WATCHED_ID, "Kestrel", 0);
  soldier = StandIn().world.Add_Soldier(WATCHED_ID, HOME, HOME_FACING);
  const simhost::ModuleScriptCaller& caller = StandIn().attached_scripts.Caller();
  void* detector = caller.Create("Veld_Stillmark");
  ASSERT_NE(detector, nullptr);
  caller.Attach_To(detector, soldier);

  StandIn().call_log.Clear();
  caller.Timer_Expired(detector, soldier, 2);
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(Console().empty());
  // The snapshot's readings, then the check timer after wait_time.
  const std::vector<simhost::HostCall> timers =
      started_host_fixture::Calls_Of("Start_Object_Timer");
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0].words, (std::vector<uint32_t>{simhost::Word(soldier), simhost::Word(detector),
                                                    simhost::Word(10.0f), 2u}));
  EXPECT_EQ(StandIn().call_log.Count("Get_Object_Position"), 1u);
  EXPECT_EQ(StandIn().call_log.Count("Get_Object_Facing"), 1u);

  // The host delivers that timer: a check against the snapshot, every count from 0.
  caller.Timer_Expired(detector, soldier, 2);
  EXPECT_EQ(New_Lines(), std::vector<std::string>{Idle_Report(1)});
  caller.Destroy(detector);
}

// The same for a started detector that gets a check timer before its first
// snapshot is due: no report, and the snapshot is taken.
TEST_F(DetectorState, AStrayCheckBeforeTheFirstSnapshotReportsNothing) {
  Start_Host();
  Spawn_Pair();
  StandIn().clock.Run_Until(1.0);
  StandIn().attached_scripts.Caller().Timer_Expired(Detector(), soldier, 2);
  EXPECT_TRUE(Lines().empty());
  // Both snapshots stand in for the one at 3 s: the checks still count from 1.
  StandIn().clock.Run_Until(Check_Time(1));
  const std::vector<std::string> lines = New_Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], Idle_Report(1));
}

TEST_F(DetectorState, CountsStopAtTheirLargestValue) {
  Start_Host();
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  for (size_t offset : COUNT_OFFSETS) {
    const int32_t almost = INT32_MAX - 1;
    std::memcpy(static_cast<char*>(Detector()) + offset, &almost, sizeof(almost));
  }
  EXPECT_EQ(Run_To_Check(2), std::vector<std::string>{Idle_Report(INT32_MAX)});
  EXPECT_EQ(Run_To_Check(3), std::vector<std::string>{Idle_Report(INT32_MAX)});
  EXPECT_EQ(Run_To_Check(4), std::vector<std::string>{Idle_Report(INT32_MAX)});
  // A change still starts its count again.
  Move({5.0f, 0.0f, 0.0f});
  EXPECT_EQ(Run_To_Check(5), std::vector<std::string>{
                                 Report("Kestrel", Counts{-1, INT32_MAX, INT32_MAX, INT32_MAX})});
}

}  // namespace
}  // namespace detector_fixture
