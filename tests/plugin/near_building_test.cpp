// The nearby-building suffix of the position piece, read from the reports: the
// nearest of the player's team's five buildings is named when the soldier is
// strictly within that building's own limit; ties, NaN distances and other
// teams give nothing.
#include <limits>

#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;

constexpr int REFINERY = 3;
constexpr int POWER_PLANT = 0;
constexpr int KIND_1 = 1;
constexpr int KIND_9 = 9;
constexpr int KIND_2 = 2;
const float NaN = std::numeric_limits<float>::quiet_NaN();

struct Building {
  int team;
  int kind;
  Vector3 offset;  // from the soldier
};

struct NearCase {
  const char* label;
  int team;  // the watched player's
  std::vector<Building> buildings;
  const char* suffix;
};

Vector3 At(Vector3 offset) { return {HOME.x + offset.x, HOME.y + offset.y, HOME.z + offset.z}; }

class NearBuildingTest : public DetectorCaseTest<NearCase> {};

TEST_P(NearBuildingTest, SuffixOfTheFirstReport) {
  const NearCase& c = GetParam();
  Start_Host();
  for (const Building& b : c.buildings) StandIn().world.Add_Building(b.team, b.kind, At(b.offset));
  Add_Second_Player();
  Spawn_Watched("Kestrel", c.team);
  Run_Into_Interval(1);
  StandIn().call_log.Clear();
  Counts counts{1, 1, 1, 1};
  counts.near = c.suffix;
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Report("Kestrel", counts)});
  // Teams other than 0 and 1 have no buildings to name: none is looked up.
  // Of the five kinds looked up, only the team's own buildings are measured.
  const bool named_team = c.team == 0 || c.team == 1;
  size_t own_buildings = 0;
  for (const Building& b : c.buildings) own_buildings += b.team == c.team ? 1 : 0;
  EXPECT_EQ(StandIn().call_log.Count("Team_Base_Of"), named_team ? 5u : 0u);
  EXPECT_EQ(StandIn().call_log.Count("Get_Point_Distance"), named_team ? own_buildings : 0u);
  EXPECT_EQ(StandIn().call_log.Count("Read_Player_Team"), 1u);
}

const NearCase NEAR_CASES[] = {
    {"refinery at 34.9", 0, {{0, REFINERY, {34.9f, 0, 0}}}, ", near Refinery"},
    {"refinery at 35.0", 0, {{0, REFINERY, {35.0f, 0, 0}}}, ""},
    {"refinery team 1", 1, {{1, REFINERY, {0, 0, -34.9f}}}, ", near Refinery"},
    {"refinery above", 0, {{0, REFINERY, {0, 34.9f, 0}}}, ", near Refinery"},
    {"power plant at 34.9", 0, {{0, POWER_PLANT, {-34.9f, 0, 0}}}, ", near Power Plant"},
    {"power plant team 1", 1, {{1, POWER_PLANT, {-34.9f, 0, 0}}}, ", near Power Plant"},
    {"power plant at 35.0", 1, {{1, POWER_PLANT, {-35.0f, 0, 0}}}, ""},
    {"kind 1 at 33.9 team 1", 1, {{1, KIND_1, {33.9f, 0, 0}}}, ", near Barracks"},
    {"kind 1 at 33.9 team 0", 0, {{0, KIND_1, {33.9f, 0, 0}}}, ", near Drill Hall"},
    {"kind 1 at 34.0 team 1", 1, {{1, KIND_1, {34.0f, 0, 0}}}, ""},
    {"kind 1 at 34.0 team 0", 0, {{0, KIND_1, {0, 0, 34.0f}}}, ""},
    {"kind 9 at 14.9 team 1", 1, {{1, KIND_9, {14.9f, 0, 0}}}, ", near Guard Tower"},
    {"kind 9 at 14.9 team 0", 0, {{0, KIND_9, {14.9f, 0, 0}}}, ", near Spire"},
    {"kind 9 at 15.0", 0, {{0, KIND_9, {15.0f, 0, 0}}}, ""},
    {"kind 9 at 30", 1, {{1, KIND_9, {30.0f, 0, 0}}}, ""},
    {"kind 2 at 34.9 team 1", 1, {{1, KIND_2, {34.9f, 0, 0}}}, ", near Vehicle Yard"},
    {"kind 2 at 34.9 team 0", 0, {{0, KIND_2, {34.9f, 0, 0}}}, ", near Landing Field"},
    {"kind 2 at 35.0", 0, {{0, KIND_2, {35.0f, 0, 0}}}, ""},
    {"refinery nearest of all five",
     0,
     {{0, REFINERY, {12, 0, 0}},
      {0, POWER_PLANT, {-13, 0, 0}},
      {0, KIND_1, {0, 0, 14}},
      {0, KIND_9, {0, 0, -14.5f}},
      {0, KIND_2, {20, 0, 20}}},
     ", near Refinery"},
    {"kind 2 nearest of all five",
     1,
     {{1, REFINERY, {80, 0, 0}},
      {1, POWER_PLANT, {-80, 0, 0}},
      {1, KIND_1, {0, 0, 80}},
      {1, KIND_9, {0, 0, -80}},
      {1, KIND_2, {30, 0, 0}}},
     ", near Vehicle Yard"},
    {"tie within both limits", 0, {{0, REFINERY, {10, 0, 0}}, {0, POWER_PLANT, {-10, 0, 0}}}, ""},
    {"tie of kinds 1 and 9", 1, {{1, KIND_1, {0, 0, 5}}, {1, KIND_9, {0, 0, -5}}}, ""},
    // The nearest is beyond its own short limit: no fall-back to the next one.
    {"kind 9 nearest beyond its limit",
     0,
     {{0, KIND_9, {16, 0, 0}}, {0, REFINERY, {-20, 0, 0}}},
     ""},
    {"kind 1 nearest beyond its limit",
     1,
     {{1, KIND_1, {34.5f, 0, 0}}, {1, REFINERY, {-34.8f, 0, 0}}},
     ""},
    {"kind 9 nearest within its limit",
     0,
     {{0, KIND_9, {14, 0, 0}}, {0, REFINERY, {-20, 0, 0}}},
     ", near Spire"},
    {"a building at no number", 0, {{0, REFINERY, {10, 0, 0}}, {0, POWER_PLANT, {NaN, 0, 0}}}, ""},
    // The distances come in look-up order: a tie met before a nearer building
    // leaves the nearer one named, a NaN anywhere leaves none.
    {"a tie, then a nearer building",
     0,
     {{0, REFINERY, {20, 0, 0}}, {0, POWER_PLANT, {-20, 0, 0}}, {0, KIND_1, {0, 0, 10}}},
     ", near Drill Hall"},
    {"the nearest, then a tie",
     1,
     {{1, REFINERY, {10, 0, 0}}, {1, POWER_PLANT, {-20, 0, 0}}, {1, KIND_9, {0, 0, 20}}},
     ", near Refinery"},
    {"the first at no number, then a nearer one",
     0,
     {{0, REFINERY, {NaN, 0, 0}}, {0, KIND_1, {0, 0, 10}}},
     ""},
    {"the last at no number", 1, {{1, KIND_9, {5, 0, 0}}, {1, KIND_2, {0, NaN, 0}}}, ""},
    {"no number between a tie and a nearer one",
     0,
     {{0, REFINERY, {20, 0, 0}},
      {0, POWER_PLANT, {-20, 0, 0}},
      {0, KIND_1, {NaN, 0, 0}},
      {0, KIND_9, {0, 0, 5}}},
     ""},
    // Only the player's own team's buildings count.
    {"enemy building closer",
     0,
     {{1, KIND_9, {5, 0, 0}}, {0, REFINERY, {30, 0, 0}}},
     ", near Refinery"},
    {"only an enemy building near", 1, {{0, KIND_9, {5, 0, 0}}}, ""},
    {"team 2", 2, {{2, REFINERY, {5, 0, 0}}}, ""},
    {"negative team", -1, {{-1, REFINERY, {5, 0, 0}}}, ""},
    {"large team", 0x7FFFFFFF, {{0, REFINERY, {5, 0, 0}}}, ""},
};
INSTANTIATE_TEST_SUITE_P(Buildings, NearBuildingTest, testing::ValuesIn(NEAR_CASES), CaseName());

std::vector<uint32_t> Words_Of(const std::string& name, size_t index) {
  std::vector<uint32_t> words;
  for (const simhost::HostCall& call : StandIn().call_log.Calls()) {
    if (call.name == name) words.push_back(call.words.at(index));
  }
  return words;
}

// The five kinds in their order; a missing building is no candidate, so
// neither its position nor its distance is asked; the soldier's position
// measured from, every time.
TEST_F(DetectorTest, NearBuildingLooksAtTheFiveKindsInOrder) {
  Start_Host();
  HostObject power_plant = StandIn().world.Add_Building(0, POWER_PLANT, At({50, 0, 0}));
  HostObject kind_9 = StandIn().world.Add_Building(0, KIND_9, At({60, 0, 0}));
  Spawn_Pair();
  Run_Into_Interval(1);
  StandIn().call_log.Clear();
  Run_To_Check(1);
  EXPECT_EQ(Words_Of("Find_Base_Building", 1), (std::vector<uint32_t>{3, 0, 1, 9, 2}));
  EXPECT_EQ(Words_Of("Team_Base_Of", 0), (std::vector<uint32_t>(5, 0)));
  const uint32_t me = simhost::Word(soldier);
  // The reading's own position first, then the two buildings, then the soldier.
  EXPECT_EQ(Words_Of("Get_Object_Position", 0),
            (std::vector<uint32_t>{me, simhost::Word(power_plant), simhost::Word(kind_9), me}));
  const std::vector<uint32_t> home{simhost::Word(HOME.x), simhost::Word(HOME.y),
                                   simhost::Word(HOME.z)};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Words_Of("Get_Point_Distance", i), std::vector<uint32_t>(2, home[i]));
  }
  EXPECT_EQ(
      Words_Of("Get_Point_Distance", 3),
      (std::vector<uint32_t>{simhost::Word(At({50, 0, 0}).x), simhost::Word(At({60, 0, 0}).x)}));
}

// A soldier whose player has no record is taken as team 0 (whatever team the
// object itself is on); without player data its ids are -1. Its score reads
// 0.0 without a record, so the report has a score piece of 0.
TEST_F(DetectorTest, SoldierWithoutPlayerIsTeamZero) {
  DetectorIni settings;
  settings.page = true;
  Start_Host(settings);
  StandIn().world.Add_Building(0, KIND_9, At({10, 0, 0}));
  StandIn().world.Add_Building(1, KIND_9, At({5, 0, 0}));
  StandIn().world.Add_Player(3, "Tamsin", 0);
  StandIn().world.Add_Player(4, "Brannoc", 1);
  soldier = StandIn().world.Add_Bot_Soldier(1, HOME, HOME_FACING);
  StandIn().world.Set_Player_Controlled(soldier, true);
  simhost::Announce_Object(*host, soldier);
  ASSERT_EQ(StandIn().world.Scripts_On(soldier).size(), 1u);
  StandIn().call_log.Clear();
  Counts counts{1, 1, 1, 1};
  counts.near = ", near Spire";
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Report("None", counts)});
  ASSERT_EQ(Console().size(), 1u);
  EXPECT_EQ(Console()[0].command, "ppage -1 wake up");
  const std::vector<uint32_t> ids = Words_Of("Find_Player_Record", 0);
  EXPECT_FALSE(ids.empty());
  for (uint32_t id : ids) EXPECT_EQ(id, 0xFFFFFFFFu);
  EXPECT_EQ(StandIn().call_log.Count("Read_Player_Team"), 0u);
}

// The host answers the origin for the empty handle: a missing building taken
// for a place would stand right on a soldier at the origin and tie with every
// other missing one, so the only building the team has would never be named.
TEST_F(DetectorTest, MissingBuildingsAreNoCandidatesForASoldierAtTheOrigin) {
  Start_Host();
  StandIn().world.Add_Building(0, REFINERY, {20.0f, 0.0f, 0.0f});
  Add_Second_Player();
  Spawn_Watched("Kestrel", 0, {0.0f, 0.0f, 0.0f});
  Run_Into_Interval(1);
  StandIn().call_log.Clear();
  Counts counts{1, 1, 1, 1};
  counts.near = ", near Refinery";
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Report("Kestrel", counts)});
  // One building measured: the refinery, from the soldier.
  EXPECT_EQ(Words_Of("Get_Point_Distance", 3), (std::vector<uint32_t>{simhost::Word(20.0f)}));
}

}  // namespace
}  // namespace detector_fixture
