// The host calls of one reporting check, in order: the player's data is read
// once, his record found once, each building looked up once (the refinery and
// the power plant of the score's building rule serve the nearby-building text
// too), and the name needs no host text.
#include <string>
#include <vector>

#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using simhost::StandIn;

TEST_F(DetectorTest, AReportingCheckCallsTheHostInThisOrder) {
  DetectorIni settings;
  settings.page = true;
  settings.dead_pp = true;
  settings.dead_ref = true;
  Start_Host(settings);
  for (int kind : {3, 0, 1, 9, 2}) {
    StandIn().world.Add_Building(0, kind, {HOME.x + 20.0f + kind, HOME.y, HOME.z});
  }
  Spawn_Pair();
  Run_Into_Interval(1);
  StandIn().call_log.Clear();
  Counts counts{1, 1, 1, 1};
  counts.near = ", near Power Plant";
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Report("Kestrel", counts)});
  const std::vector<std::string> expected{
      // The player count, then the four quantities.
      "Get_Game_Data", "Get_Object_Position", "Is_Live_Object", "Is_Live_Object", "Soldier_View",
      "Find_Player_Record", "Read_Player_Score", "Get_Object_Facing",
      // The building rule: the refinery stands, so the power plant is asked too.
      "Get_Object_Team", "Team_Base_Of", "Find_Base_Building", "Is_Live_Object", "Is_Live_Object",
      "Building_View", "Team_Base_Of", "Find_Base_Building", "Is_Live_Object", "Is_Live_Object",
      "Building_View",
      // The nearby-building text: the record already found gives the team; the
      // refinery and power plant are those the rule found, the other three
      // are looked up; each building's position, then the soldier's, then the
      // five distances.
      "Read_Player_Team", "Get_Object_Position", "Get_Object_Position", "Team_Base_Of",
      "Find_Base_Building", "Get_Object_Position", "Team_Base_Of", "Find_Base_Building",
      "Get_Object_Position", "Team_Base_Of", "Find_Base_Building", "Get_Object_Position",
      "Get_Object_Position", "Get_Point_Distance", "Get_Point_Distance", "Get_Point_Distance",
      "Get_Point_Distance", "Get_Point_Distance",
      // The next check's timer, then the page.
      "Start_Object_Timer", "Host_Console_Input"};
  EXPECT_EQ(StandIn().call_log.Names(), expected);
  ASSERT_EQ(Console().size(), 1u);
  EXPECT_EQ(Console()[0].command, "ppage 1 wake up");
}

}  // namespace
}  // namespace detector_fixture
