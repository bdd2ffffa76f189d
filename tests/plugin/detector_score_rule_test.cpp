// The building rule for the score: a team that has lost its refinery (or its
// power plant) earns no score to speak of, so the score is no sign of
// idleness then. The soldier keeps moving here, so that the only buildings a
// check looks up are the rule's own.
#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;

struct RuleCase {
  const char* label;
  bool dead_ref;  // no_pointscheck_dead_ref
  bool dead_pp;   // no_pointscheck_dead_pp
  bool build;     // the soldier's team has a base with both buildings
  bool refinery_down;
  bool power_plant_down;
  bool blocks;                            // no score piece, and the score count stays 0
  std::vector<uint32_t> kinds_looked_up;  // by one check, in order
};

class DetectorScoreRuleTest : public DetectorCaseTest<RuleCase> {};

std::vector<uint32_t> Kinds_Looked_Up() {
  std::vector<uint32_t> kinds;
  for (const simhost::HostCall& call : StandIn().call_log.Calls()) {
    if (call.name == "Find_Base_Building") kinds.push_back(call.words.at(1));
  }
  return kinds;
}

TEST_P(DetectorScoreRuleTest, BlocksTheScorePieceOnlyForALostBuildingItWatches) {
  const RuleCase& c = GetParam();
  DetectorIni settings;
  settings.dead_ref = c.dead_ref;
  settings.dead_pp = c.dead_pp;
  Start_Host(settings);
  HostObject refinery = nullptr;
  HostObject power_plant = nullptr;
  if (c.build) {
    refinery = StandIn().world.Add_Building(0, simhost::BUILDING_REFINERY, {500, 0, 0});
    power_plant = StandIn().world.Add_Building(0, simhost::BUILDING_POWER_PLANT, {600, 0, 0});
    StandIn().world.Set_Building_Destroyed(refinery, c.refinery_down);
    StandIn().world.Set_Building_Destroyed(power_plant, c.power_plant_down);
  }
  Spawn_Pair();
  const int score_at_2 = c.blocks ? -1 : 2;
  Run_To_Snapshot();
  Move({10, 0, 0});
  Run_To_Check(1);
  Move({10, 0, 0});
  StandIn().call_log.Clear();
  EXPECT_EQ(Run_To_Check(2),
            std::vector<std::string>{Report("Kestrel", Counts{-1, score_at_2, 2, 2})});
  EXPECT_EQ(Kinds_Looked_Up(), c.kinds_looked_up);

  // With the buildings back up, a blocked count starts again from zero.
  if (c.build) {
    StandIn().world.Set_Building_Destroyed(refinery, false);
    StandIn().world.Set_Building_Destroyed(power_plant, false);
  }
  Move({10, 0, 0});
  const int score_at_3 = c.blocks ? 1 : 3;
  EXPECT_EQ(Run_To_Check(3),
            std::vector<std::string>{Report("Kestrel", Counts{-1, score_at_3, 3, 3})});
}

const RuleCase RULE_CASES[] = {
    {"refinery lost", true, false, true, true, false, true, {3}},
    {"refinery lost with both rules on", true, true, true, true, false, true, {3}},
    {"power plant lost", false, true, true, false, true, true, {0}},
    {"power plant lost with both rules on", true, true, true, false, true, true, {3, 0}},
    {"both lost with both rules on", true, true, true, true, true, true, {3}},
    {"both lost with both rules off", false, false, true, true, true, false, {}},
    {"power plant lost under the refinery rule", true, false, true, false, true, false, {3}},
    {"refinery lost under the power plant rule", false, true, true, true, false, false, {0}},
    {"both standing", true, true, true, false, false, false, {3, 0}},
    // No base: no object, which counts as not destroyed.
    {"no base", true, true, false, false, false, false, {}},
};
INSTANTIATE_TEST_SUITE_P(Rules, DetectorScoreRuleTest, testing::ValuesIn(RULE_CASES), CaseName());

// The rule asks about the soldier's own team (the object's), not the team in
// the player's record.
TEST_F(DetectorTest, ScoreRuleLooksAtTheSoldiersTeam) {
  DetectorIni settings;
  settings.dead_ref = true;
  Start_Host(settings);
  StandIn().world.Add_Building(0, simhost::BUILDING_REFINERY, {500, 0, 0});
  HostObject other_refinery =
      StandIn().world.Add_Building(1, simhost::BUILDING_REFINERY, {-500, 0, 0});
  StandIn().world.Set_Building_Destroyed(other_refinery, true);
  Spawn_Pair();
  StandIn().world.Set_Object_Team(soldier, 1);
  Run_To_Snapshot();
  Move({10, 0, 0});
  StandIn().call_log.Clear();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Report("Kestrel", Counts{-1, -1, 1, 1})});
  std::vector<uint32_t> teams;
  for (const simhost::HostCall& call : StandIn().call_log.Calls()) {
    if (call.name == "Team_Base_Of") teams.push_back(call.words.at(0));
  }
  EXPECT_EQ(teams, std::vector<uint32_t>{1});
}

// Where the soldier's team (the rule's) is not his player's (the nearby
// text's), the text looks up its own team's five buildings: the rule's
// refinery and power plant, found for the other team, name nothing.
TEST_F(DetectorTest, NearbyTextLooksAtThePlayersTeamAfterTheRule) {
  DetectorIni settings;
  settings.dead_ref = true;
  settings.dead_pp = true;
  Start_Host(settings);
  StandIn().world.Add_Building(1, simhost::BUILDING_REFINERY, {HOME.x + 5.0f, HOME.y, HOME.z});
  StandIn().world.Add_Building(1, simhost::BUILDING_POWER_PLANT, {HOME.x - 5.0f, HOME.y, HOME.z});
  StandIn().world.Add_Building(0, simhost::BUILDING_POWER_PLANT, {HOME.x, HOME.y, HOME.z + 30.0f});
  Spawn_Pair();
  StandIn().world.Set_Object_Team(soldier, 1);
  Run_Into_Interval(1);
  StandIn().call_log.Clear();
  Counts counts{1, 1, 1, 1};
  counts.near = ", near Power Plant";
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Report("Kestrel", counts)});
  std::vector<uint32_t> teams;
  for (const simhost::HostCall& call : StandIn().call_log.Calls()) {
    if (call.name == "Team_Base_Of") teams.push_back(call.words.at(0));
  }
  EXPECT_EQ(teams, (std::vector<uint32_t>{1, 1, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace detector_fixture
