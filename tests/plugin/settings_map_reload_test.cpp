// reload_on_map_change: when a human player's soldier is created on another
// map than the one the settings were read for, the settings are read again
// first (the new map's section then applies), the detector's copies of
// wait_time and score_threshold follow, and the status line is written again.
// Without the key, or with it false, the settings of the first map stay for
// the whole run.
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "tests/support/detector_fixture.h"
#include "tests/support/settings_fixture.h"
#include "tests/support/status_line_fixture.h"

namespace detector_fixture {
namespace {

using settings_fixture::NOTICE;

std::string Status(const std::string& map, int wait_time, bool reload) {
  return status_line_fixture::Status_Line(
      {.map_section = map,
       .values = {{"wait_time", std::to_string(wait_time)},
                  {"score_threshold", "5"},
                  {"pm_afk_marked_player", "false"},
                  {"no_pointscheck_dead_pp", "false"},
                  {"no_pointscheck_dead_ref", "false"},
                  {"pm_marked_player_string", "wake up"},
                  {"reload_on_map_change", reload ? "true" : "false"}}});
}

class SettingsMapReload : public DetectorTest {
 protected:
  void Start(const std::string& general, const std::string& maps) {
    game_log = true;
    DetectorIni settings;
    settings.more = general;
    settings.after_general = maps;
    Start_Host(settings);
    Spawn_Pair();
  }

  // The server moves on: the map's name changes and the watched player gets a
  // new soldier there (the old one goes).
  void Change_Map(const std::string& map) {
    host->Records().Set_Map_Name(map);
    simhost::Remove_From_Game(*host, soldier);
    spawn_time = StandIn().clock.Now();
    soldier = simhost::Spawn_Soldier(*host, WATCHED_ID, HOME, HOME_FACING);
  }

  // The new soldier's first report comes exactly wait_time after its snapshot.
  void Expect_First_Report_After(int wait_time) {
    StandIn().clock.Run_Until(Snapshot_Time() + wait_time - 0.5);
    EXPECT_EQ(New_Lines(), std::vector<std::string>{});
    StandIn().clock.Run_Until(Snapshot_Time() + wait_time);
    EXPECT_EQ(New_Lines(), std::vector<std::string>{Idle_Report(1)});
  }

  const std::string maps_ = "[Dunmoor]\nwait_time=4\n[Bramble]\nwait_time=7\n";
};

TEST_F(SettingsMapReload, ANewMapsSectionAppliesToTheNextSoldier) {
  Start("reload_on_map_change=true\n", maps_);
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  Change_Map("Dunmoor");
  EXPECT_EQ(Game_Log(), (std::vector<std::string>{NOTICE, Status("Glasswater", 10, true), NOTICE,
                                                  Status("Dunmoor", 4, true)}));
  Expect_First_Report_After(4);
  // And on through the rotation, back to the first map too.
  Change_Map("Bramble");
  Expect_First_Report_After(7);
  Change_Map("Glasswater");
  Expect_First_Report_After(10);
  EXPECT_EQ(Game_Log().size(), 8u);
  EXPECT_EQ(Game_Log().back(), Status("Glasswater", 10, true));
}

TEST_F(SettingsMapReload, OffTheFirstMapsSettingsStay) {
  for (const char* setting : {"", "reload_on_map_change=false\n"}) {
    SCOPED_TRACE(setting);
    Start(setting, maps_);
    Run_To_Check(1);
    Change_Map("Dunmoor");
    EXPECT_EQ(Game_Log(), (std::vector<std::string>{NOTICE, Status("Glasswater", 10, false)}));
    Expect_First_Report_After(10);
    Finish_Host();
  }
}

// A soldier on the map the settings were read for reads nothing again.
TEST_F(SettingsMapReload, TheSameMapReadsNothingAgain) {
  Start("reload_on_map_change=true\n", maps_);
  Run_To_Check(1);
  StandIn().call_log.Clear();
  Change_Map("Glasswater");
  EXPECT_EQ(StandIn().call_log.Count("Load_Host_Ini"), 0u);
  EXPECT_EQ(Game_Log().size(), 2u);
  Expect_First_Report_After(10);
}

// A map's section may turn the reload off: from that map on, the settings stay.
TEST_F(SettingsMapReload, AMapSectionCanTurnItOff) {
  Start("reload_on_map_change=true\n", "[Dunmoor]\nwait_time=4\nreload_on_map_change=false\n" +
                                           std::string("[Bramble]\nwait_time=7\n"));
  Change_Map("Dunmoor");
  EXPECT_EQ(Game_Log().back(), Status("Dunmoor", 4, false));
  Change_Map("Bramble");
  EXPECT_EQ(Game_Log().size(), 4u);
  Expect_First_Report_After(4);
}

// The reload comes with the next soldier's creation, not with the map's name:
// a detector still running keeps the old interval until then, and takes the
// new one at its next timer after it.
TEST_F(SettingsMapReload, ADetectorStillRunningTakesTheNewIntervalAfterTheReload) {
  Start("reload_on_map_change=true\n", maps_);
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  host->Records().Set_Map_Name("Dunmoor");
  EXPECT_EQ(Run_To_Check(2), std::vector<std::string>{Idle_Report(2)});
  EXPECT_EQ(Game_Log().size(), 2u);
  // Another player's soldier appears on the new map: the settings are read
  // again; the watched detector's next check was started with 10 s already.
  StandIn().world.Add_Player(3, "Tamsin", 1);
  simhost::Spawn_Soldier(*host, 3, {-400.0f, 0.0f, 0.0f}, 0.0f);
  EXPECT_EQ(Game_Log().back(), Status("Dunmoor", 4, true));
  const auto Kestrels_Lines = [this] {
    std::vector<std::string> lines;
    for (const std::string& line : New_Lines()) {
      if (line.rfind("[AFK] Kestrel's", 0) == 0) lines.push_back(line);
    }
    return lines;
  };
  StandIn().clock.Run_Until(Check_Time(3) - 0.5);
  EXPECT_EQ(Kestrels_Lines(), std::vector<std::string>{});
  StandIn().clock.Run_Until(Check_Time(3));
  EXPECT_EQ(Kestrels_Lines(), std::vector<std::string>{Idle_Report(3)});
  StandIn().clock.Run_Until(Check_Time(3) + 4.0);
  EXPECT_EQ(Kestrels_Lines(), std::vector<std::string>{Idle_Report(4)});
}

// Two names alike in their first 255 characters are two maps when the 256th,
// the last the session record's field holds, differs.
TEST_F(SettingsMapReload, NamesThatDifferInTheLastCharacterOfTheFieldAreTwoMaps) {
  const std::string common(255, 'M');
  Start("reload_on_map_change=true\n", "[" + common + "A]\nwait_time=4\n");
  Run_To_Check(1);
  Change_Map(common + "B");
  Expect_First_Report_After(10);
  EXPECT_EQ(Game_Log().back(), Status(common + "B", 10, true));
  Change_Map(common + "A");
  EXPECT_EQ(Game_Log().back(), Status(common + "A", 4, true));
  Expect_First_Report_After(4);
}

}  // namespace
}  // namespace detector_fixture
