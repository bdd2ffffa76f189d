// Activity in an interval, as the host delivers it to the soldier's scripts:
// it suppresses that interval's report while the counts keep growing, and it
// leaves the previous snapshot in place.
#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;

constexpr Vector3 FAR_AWAY{900.0f, 0.0f, 900.0f};

struct ActivityCase {
  const char* label;
  void (*act)(DetectorFixture&);
  bool suppresses;
};

class DetectorActivityTest : public DetectorCaseTest<ActivityCase> {};

TEST_P(DetectorActivityTest, SuppressesOnlyTheIntervalItHappensIn) {
  const ActivityCase& c = GetParam();
  Start_Host();
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  Run_Into_Interval(2);
  c.act(*this);
  const std::vector<std::string> expected_second =
      c.suppresses ? std::vector<std::string>{} : std::vector<std::string>{Idle_Report(2)};
  EXPECT_EQ(Run_To_Check(2), expected_second);
  // The counts grew through the suppressed check as well.
  EXPECT_EQ(Run_To_Check(3), std::vector<std::string>{Idle_Report(3)});
}

const ActivityCase ACTIVITY_CASES[] = {
    {"chat", [](DetectorFixture& f) { f.Chat(); }, true},
    {"vehicle purchase",
     [](DetectorFixture& f) {
       simhost::Purchase(*f.host, simhost::PurchaseKind::VEHICLE, f.soldier);
     },
     true},
    {"character purchase",
     [](DetectorFixture& f) {
       simhost::Purchase(*f.host, simhost::PurchaseKind::CHARACTER, f.soldier);
     },
     true},
    {"power-up purchase",
     [](DetectorFixture& f) {
       simhost::Purchase(*f.host, simhost::PurchaseKind::POWERUP, f.soldier);
     },
     true},
    {"entering a vehicle",
     [](DetectorFixture& f) {
       HostObject vehicle = simhost::Spawn_Vehicle(*f.host, 0, FAR_AWAY);
       simhost::Enter_Vehicle(*f.host, f.soldier, vehicle);
     },
     true},
    {"leaving a vehicle",
     [](DetectorFixture& f) {
       HostObject vehicle = simhost::Spawn_Vehicle(*f.host, 0, FAR_AWAY);
       simhost::Exit_Vehicle(*f.host, f.soldier, vehicle);
     },
     true},
    // The second player has no soldier: the chat reaches no detector.
    {"another player chatting",
     [](DetectorFixture& f) { simhost::Chat(*f.host, SECOND_ID, u"gg"); }, false},
    {"another code to the soldier",
     [](DetectorFixture& f) {
       simhost::StandIn().attached_scripts.Deliver_Custom(f.soldier, 1231, 0, f.soldier);
     },
     false},
    // Vehicle occupancy counts only as the vehicle's script reports it.
    {"host vehicle event to the soldier",
     [](DetectorFixture& f) {
       simhost::StandIn().attached_scripts.Deliver_Custom(f.soldier, 1000000028, 0, f.soldier);
     },
     false},
};
INSTANTIATE_TEST_SUITE_P(Activity, DetectorActivityTest, testing::ValuesIn(ACTIVITY_CASES),
                         CaseName());

TEST_F(DetectorTest, ChattingEveryIntervalSuppressesThenTheFullCountAppears) {
  Start_Host();
  Spawn_Pair();
  for (int k = 1; k <= 4; ++k) {
    Run_Into_Interval(k);
    Chat();
    EXPECT_EQ(Run_To_Check(k), std::vector<std::string>{}) << "check " << k;
  }
  EXPECT_EQ(Run_To_Check(5), std::vector<std::string>{Idle_Report(5)});
  EXPECT_EQ(Run_To_Check(6), std::vector<std::string>{Idle_Report(6)});
}

// The snapshot clears what came before it.
TEST_F(DetectorTest, ActivityBeforeTheFirstSnapshotIsForgotten) {
  Start_Host();
  Spawn_Pair();
  StandIn().clock.Run_Until(Snapshot_Time() - 1.0);
  Chat();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
}

// The check after an active interval compares with the snapshot from before
// it: walking away during the chat and standing still since is a move.
TEST_F(DetectorTest, SnapshotIsKeptAcrossAnActiveInterval) {
  Start_Host();
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  Run_Into_Interval(2);
  Chat();
  Move({30.0f, 0, 0});
  EXPECT_EQ(Run_To_Check(2), std::vector<std::string>{});
  EXPECT_EQ(Run_To_Check(3), std::vector<std::string>{Report("Kestrel", Counts{-1, 3, 3, 3})});
  EXPECT_EQ(Run_To_Check(4), std::vector<std::string>{Report("Kestrel", Counts{1, 4, 4, 4})});
}

// The other way round: back where the old snapshot was taken counts as still.
TEST_F(DetectorTest, ReturningDuringAnActiveIntervalCountsAsStill) {
  Start_Host();
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  Run_Into_Interval(2);
  Move({30.0f, 0, 0});
  Chat();
  EXPECT_EQ(Run_To_Check(2), std::vector<std::string>{});
  Move({-30.0f, 0, 0});
  EXPECT_EQ(Run_To_Check(3), std::vector<std::string>{Report("Kestrel", Counts{1, 3, 3, 3})});
}

}  // namespace
}  // namespace detector_fixture
