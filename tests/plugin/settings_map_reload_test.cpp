// reload_on_map_change: when a human player's soldier is created on another
// map than the one the settings were read for, the settings are read again
// first (the new map's section then applies), the detector's copies of
// wait_time and score_threshold follow, and the status line is written again.
// Without the key, or with it false, the settings of the first map stay for
// the whole run. Either way each change of map gets one line naming the map
// and the settings in force.
#include "host/host_records.h"
#include "settings/setting_rules.h"
#include "settings/settings_table.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "tests/support/detector_fixture.h"
#include "tests/support/settings_fixture.h"
#include "tests/support/status_line_fixture.h"

namespace detector_fixture {
namespace {

using settings_fixture::NOTICE;

std::map<std::string, std::string> Values(int wait_time, bool reload) {
  return {{"wait_time", std::to_string(wait_time)},
          {"score_threshold", "5"},
          {"pm_afk_marked_player", "false"},
          {"no_pointscheck_dead_pp", "false"},
          {"no_pointscheck_dead_ref", "false"},
          {"pm_marked_player_string", "wake up"},
          {"reload_on_map_change", reload ? "true" : "false"}};
}

std::string Status(const std::string& map, int wait_time, bool reload) {
  return status_line_fixture::Status_Line(
      {.map_section = map, .values = Values(wait_time, reload)});
}

// The line at the change to `map`, with the settings read on `read_on`.
std::string Map_Line(const std::string& map, const std::string& read_on, int wait_time,
                     bool reload) {
  return status_line_fixture::Map_Line(map, read_on, Values(wait_time, reload));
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
                                                  Status("Dunmoor", 4, true),
                                                  Map_Line("Dunmoor", "Dunmoor", 4, true)}));
  Expect_First_Report_After(4);
  // And on through the rotation, back to the first map too.
  Change_Map("Bramble");
  Expect_First_Report_After(7);
  Change_Map("Glasswater");
  Expect_First_Report_After(10);
  EXPECT_EQ(Game_Log().size(), 11u);
  EXPECT_EQ(Game_Log()[Game_Log().size() - 2], Status("Glasswater", 10, true));
  EXPECT_EQ(Game_Log().back(), Map_Line("Glasswater", "Glasswater", 10, true));
}

// The map line still names each new map, with the first map's settings.
TEST_F(SettingsMapReload, OffTheFirstMapsSettingsStay) {
  for (const char* setting : {"", "reload_on_map_change=false\n"}) {
    SCOPED_TRACE(setting);
    Start(setting, maps_);
    Run_To_Check(1);
    Change_Map("Dunmoor");
    EXPECT_EQ(Game_Log(), (std::vector<std::string>{NOTICE, Status("Glasswater", 10, false),
                                                    Map_Line("Dunmoor", "Glasswater", 10, false)}));
    Expect_First_Report_After(10);
    // Once per change: the next soldier on the same map adds nothing, the
    // next map its line, the way back to the first map one more.
    Change_Map("Dunmoor");
    Change_Map("Bramble");
    Change_Map("Glasswater");
    EXPECT_EQ(Game_Log(),
              (std::vector<std::string>{NOTICE, Status("Glasswater", 10, false),
                                        Map_Line("Dunmoor", "Glasswater", 10, false),
                                        Map_Line("Bramble", "Glasswater", 10, false),
                                        Map_Line("Glasswater", "Glasswater", 10, false)}));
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
  EXPECT_EQ(Game_Log()[Game_Log().size() - 2], Status("Dunmoor", 4, false));
  EXPECT_EQ(Game_Log().back(), Map_Line("Dunmoor", "Dunmoor", 4, false));
  Change_Map("Bramble");
  EXPECT_EQ(Game_Log().size(), 6u);
  EXPECT_EQ(Game_Log().back(), Map_Line("Bramble", "Dunmoor", 4, false));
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
  EXPECT_EQ(Game_Log()[Game_Log().size() - 2], Status("Dunmoor", 4, true));
  EXPECT_EQ(Game_Log().back(), Map_Line("Dunmoor", "Dunmoor", 4, true));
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
  EXPECT_EQ(Game_Log()[Game_Log().size() - 2], Status(common + "B", 10, true));
  EXPECT_EQ(Game_Log().back(), Map_Line(common + "B", common + "B", 10, true));
  Change_Map(common + "A");
  EXPECT_EQ(Game_Log()[Game_Log().size() - 2], Status(common + "A", 4, true));
  EXPECT_EQ(Game_Log().back(), Map_Line(common + "A", common + "A", 4, true));
  Expect_First_Report_After(4);
}

// The map line shows a map's name as the status line does: a control
// character as '?'.
TEST_F(SettingsMapReload, TheMapLineShowsControlCharactersAsQuestionMarks) {
  Start("", maps_);
  Change_Map("Dun\tmoor\x1B");
  EXPECT_EQ(Game_Log().back(), Map_Line("Dun?moor?", "Glasswater", 10, false));
}

// Every text and number at its longest, both map names at their longest: the
// map line is whole within the game log's 2047 characters.
TEST_F(SettingsMapReload, TheLongestMapLineIsWhole) {
  game_log = true;
  DetectorIni settings;
  settings.wait_time = 2147483647;
  settings.score_threshold = -2147483647 - 1;
  settings.page_text = std::string(SETTINGS_TEXT_LIMIT, 'p');
  std::string signs;
  while (signs.size() + 9 <= static_cast<size_t>(SETTINGS_TEXT_LIMIT)) signs += "position,";
  signs.pop_back();
  const std::string first(HOST_MAP_NAME_CAPACITY - 1, 'A');
  const std::string second(HOST_MAP_NAME_CAPACITY - 1, 'B');
  settings.more =
      "report_when=all\nmin_players=2147483647\npage_after=2147483647\n"
      "action_after=2147483647\naction_command=%d" +
      std::string(497, 'c') + "\nexempt_players=" + std::string(SETTINGS_TEXT_LIMIT, 'e') +
      "\nidle_signs=" + signs + "\nreload_on_map_change=true\n";
  // The first map turns the reloads off: on the second the line names both.
  settings.after_general = "[" + first + "]\nreload_on_map_change=false\n";
  Start_Host(settings);
  Spawn_Pair();
  Change_Map(first);
  Change_Map(second);
  const std::string line = Game_Log().back();
  EXPECT_EQ(line.rfind("_GENERAL Stillmark 1.0: map " + second + "; settings as read on map " +
                           first + "; wait_time=2147483647 ",
                       0),
            0u)
      << line;
  EXPECT_NE(line.find(" idle_signs=\"" + signs.substr(0, IDLE_SIGNS_SHOWN) + "...\""),
            std::string::npos)
      << line;
  EXPECT_NE(line.find(" page_after=2147483647 (4611686014132420609 s) "), std::string::npos);
  // "[hh:mm:ss] " and the line: within 2047, and whole.
  EXPECT_LE(line.size() + 11, 2047u) << line.size();
  const std::string end =
      " reload_on_map_change=false idle_signs=\"" + signs.substr(0, IDLE_SIGNS_SHOWN) + "...\"";
  ASSERT_GE(line.size(), end.size());
  EXPECT_EQ(line.substr(line.size() - end.size()), end);
}

}  // namespace
}  // namespace detector_fixture
