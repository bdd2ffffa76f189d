// A soldier whose player the host has no record of, in a host build that
// binds every function behind the score: the score reads 0.0 at the snapshot
// and at the check, so it counts as unchanged and its piece shows 0. (Where
// the score's bindings are left out, the score is not read at all:
// detector_without_bindings_test.cpp.)
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

// The soldier has no player data, so every look-up is made with the ID -1.
class DetectorMissingRecord : public DetectorTest {};

TEST_F(DetectorMissingRecord, TheScoreReadsZero) {
  Start_Host();
  Spawn_Without_Player();
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(Run_To_Check(k), std::vector<std::string>{Report("None", Counts{k, k, k, k})})
        << "check " << k;
  }
  // No record to call the score method on.
  EXPECT_EQ(StandIn().call_log.Count("Read_Player_Score"), 0u);
}

// Moving and turning: the score of 0.0 alone is unchanged, and reports him.
TEST_F(DetectorMissingRecord, AMovingPlayerIsReportedForTheScoreAlone) {
  Start_Host();
  Spawn_Without_Player();
  Run_To_Snapshot();
  for (int k = 1; k <= 2; ++k) {
    Move({5.0f, 0.0f, 0.0f});
    Turn_To(HOME_FACING + static_cast<float>(k));
    EXPECT_EQ(Run_To_Check(k), std::vector<std::string>{Report("None", Counts{-1, k, -1, k})})
        << "check " << k;
  }
}

}  // namespace
}  // namespace detector_fixture
