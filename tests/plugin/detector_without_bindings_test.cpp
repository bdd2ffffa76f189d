// The detector where the host build leaves bindings out (their addresses hold
// other code): a score it cannot read never counts as unchanged, so a player
// who moves and turns is never reported for it; without game data the players
// are the detectors the host holds; without the teams' buildings the dead
// refinery rule does not apply and no building is named; without the console
// the report is still written and no page goes out.
#include "simhost/scripts/module_script_caller.h"
#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"
#include "tests/support/probe_host_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;
using simhost::Binding;

struct UnreadScoreCase {
  const char* label;
  Binding foreign;
  bool without_record;  // the soldier's player has no record at all
};

// A missing record with every score binding there reads 0.0
// (detector_missing_record_test.cpp).
const UnreadScoreCase UNREAD_SCORE_CASES[] = {
    {"score binding left out", Binding::Read_Player_Score, false},
    {"score binding left out, no record", Binding::Read_Player_Score, true},
};

class UnreadScore : public DetectorCaseTest<UnreadScoreCase> {
 protected:
  void Start() {
    layout.foreign_bindings.set(static_cast<size_t>(GetParam().foreign));
    DetectorIni settings;
    settings.page = true;
    Start_Host(settings);
    if (GetParam().without_record) {
      Spawn_Without_Player();
    } else {
      Spawn_Pair();
    }
  }
  std::string Name() const { return GetParam().without_record ? "None" : "Kestrel"; }
};

// Moving and turning in every interval: the score alone could only make a
// report if an unread score counted as unchanged.
TEST_P(UnreadScore, AMovingPlayerIsNeverReported) {
  Start();
  Run_To_Snapshot();
  for (int k = 1; k <= 3; ++k) {
    Move({5.0f, 0.0f, 0.0f});
    Turn_To(HOME_FACING + static_cast<float>(k));
    if (!GetParam().without_record) Fire(1);
    EXPECT_EQ(Run_To_Check(k), std::vector<std::string>{}) << "check " << k;
  }
  EXPECT_TRUE(Console().empty());
}

TEST_P(UnreadScore, AnIdlePlayerIsReportedWithoutTheScore) {
  Start();
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(Run_To_Check(k), std::vector<std::string>{Report(Name(), Counts{k, -1, k, k})});
  }
  EXPECT_EQ(StandIn().call_log.Count("Read_Player_Score"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadScore, testing::ValuesIn(UNREAD_SCORE_CASES), CaseName());

class WithoutBindings : public DetectorTest {};

// The host's game data counts two players, but only one soldier carries a
// detector: that player is alone until a second soldier comes, and alone
// again once it leaves the game.
TEST_F(WithoutBindings, PlayersAreTheDetectorsTheHostHolds) {
  layout.foreign_bindings.set(static_cast<size_t>(Binding::Get_Game_Data));
  Start_Host();
  Add_Second_Player();
  Spawn_Watched();
  StandIn().clock.Run_Until(spawn_time + 50.0);
  EXPECT_EQ(New_Lines(), std::vector<std::string>{});

  HostObject second = simhost::Spawn_Soldier(*host, SECOND_ID, {500.0f, 0.0f, 0.0f});
  StandIn().clock.Run_Until(spawn_time + 100.0);
  const std::vector<std::string> both = New_Lines();
  size_t kestrel = 0, orrin = 0;
  for (const std::string& line : both) {
    kestrel += line.rfind("[AFK] Kestrel's", 0) == 0 ? 1 : 0;
    orrin += line.rfind("[AFK] Orrin's", 0) == 0 ? 1 : 0;
  }
  EXPECT_GE(kestrel, 2u);
  EXPECT_GE(orrin, 2u);

  simhost::Remove_From_Game(*host, second);
  StandIn().clock.Run_Until(spawn_time + 150.0);
  EXPECT_EQ(New_Lines(), std::vector<std::string>{});
  EXPECT_EQ(StandIn().call_log.Count("Get_Game_Data"), 0u);
}

// Team 0's refinery is down, but without the bases no building can be
// found: the score counts as ever, and no building is named.
TEST_F(WithoutBindings, NoBuildingsNoDeadRefineryRule) {
  for (Binding binding : {Binding::Team_Base_Of, Binding::Find_Base_Building}) {
    layout = simhost::Layout_For_Build(0);
    layout.foreign_bindings.set(static_cast<size_t>(binding));
    DetectorIni settings;
    settings.dead_ref = true;
    settings.dead_pp = true;
    Start_Host(settings);
    HostObject refinery = StandIn().world.Add_Building(0, 3, {HOME.x + 5.0f, HOME.y, HOME.z});
    StandIn().world.Set_Building_Destroyed(refinery, true);
    Spawn_Pair();
    EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)})
        << simhost::Binding_Name(binding);
    EXPECT_EQ(StandIn().call_log.Count("Team_Base_Of"), 0u);
    EXPECT_EQ(StandIn().call_log.Count("Find_Base_Building"), 0u);
    Finish_Host();
  }
}

TEST_F(WithoutBindings, NoConsoleNoPageButTheReport) {
  layout.foreign_bindings.set(static_cast<size_t>(Binding::Host_Console_Input));
  DetectorIni settings;
  settings.page = true;
  Start_Host(settings);
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  EXPECT_EQ(Run_To_Check(2), std::vector<std::string>{Idle_Report(2)});
  EXPECT_EQ(StandIn().world.Console().Commands(), std::vector<std::string>{});
}

// The count follows the detectors the host creates and destroys, whether or
// not a soldier ever carried them; the vehicle script does not count.
TEST(DetectorsHeld, FollowCreationAndDestruction) {
  scratch_fixture::ScratchDirectory scratch;
  {
    simhost::Host host(probe_host_fixture::Probe_Options());
    ASSERT_TRUE(host.Start());
    const StillmarkInternals* in = probe_host_fixture::Probe_Internals(host);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->Detectors_Held(), 0u);
    StandIn().world.Add_Player(WATCHED_ID, "Kestrel", 0);
    StandIn().world.Add_Player(SECOND_ID, "Orrin", 1);
    HostObject first = simhost::Spawn_Soldier(host, WATCHED_ID);
    simhost::Spawn_Soldier(host, SECOND_ID, {50.0f, 0.0f, 0.0f});
    EXPECT_EQ(in->Detectors_Held(), 2u);

    const simhost::ModuleScriptCaller scripts(host.Plugin());
    void* loose = scripts.Create("Veld_Stillmark");
    void* vehicle_script = scripts.Create("Veld_AFK_Vehicle_Check");
    EXPECT_EQ(in->Detectors_Held(), 3u);
    scripts.Destroy(loose);
    scripts.Destroy(vehicle_script);
    EXPECT_EQ(in->Detectors_Held(), 2u);

    simhost::Remove_From_Game(host, first);
    EXPECT_EQ(in->Detectors_Held(), 1u);
    host.Unload();
  }
  EXPECT_EQ(StandIn().heap.Leak_Report(), "");
  EXPECT_TRUE(StandIn().call_log.Unexpected_Calls().empty());
}

}  // namespace
}  // namespace detector_fixture
