// The accessors that reach the host's player records, game data and bases
// through the bound host functions, in both full host builds.
#include <cstring>

#include "simhost/stand_in_state.h"
#include "tests/support/accessor_fixture.h"

namespace accessor_fixture {
namespace {

// Compares the player, game data and base accessors with the simulated world, once each for builds
// 0 and 1. Every test sets up records, calls the accessor, then checks the recorded host calls to
// show which values come from a host function and which are read straight from memory. Missing
// records, bases and game data must give null or zero.
constexpr int KESTREL = 7;
constexpr int ORRIN = 12;

// The word a host method records when it is called on a part of a larger record: the address of
// the record plus the offset of that part.
uint32_t Address_Word(const void* base, size_t offset) {
  return simhost::Word(static_cast<const uint8_t*>(base) + offset);
}

using PlayerAccessorTest = AccessorBuildTest;

TEST_P(PlayerAccessorTest, FindPlayerRecordIsTheHostsOwnLookUp) {
  PlayerRecord* kestrel = world.Add_Player(KESTREL, "Kestrel", 0);
  EXPECT_EQ(in->Find_Player_Record(KESTREL), kestrel);
  EXPECT_EQ(in->Find_Player_Record(-1), nullptr);
  world.Remove_Player(KESTREL);
  EXPECT_EQ(in->Find_Player_Record(KESTREL), nullptr);
  EXPECT_EQ(World_Calls(),
            (Names{"Find_Player_Record", "Find_Player_Record", "Find_Player_Record"}));
  // The ID is handed to the host as it is, with no range check first: -1 arrives as the word
  // 0xFFFFFFFF.
  EXPECT_EQ(simhost::StandIn().call_log.Calls()[1].words, std::vector<uint32_t>{0xFFFFFFFFu});
}

TEST_P(PlayerAccessorTest, ScoreAndTeamAreTheHostsMethodsOnTheirPartsOfTheRecord) {
  PlayerRecord* kestrel = world.Add_Player(KESTREL, "Kestrel", 1);
  world.Set_Score(KESTREL, -3.25f);
  PlayerRecord* orrin = world.Add_Player(ORRIN, "Orrin", 0);
  world.Set_Score(ORRIN, 120.5f);

  EXPECT_EQ(in->Read_Player_Score(kestrel), -3.25f);
  EXPECT_EQ(in->Read_Player_Score(orrin), 120.5f);
  EXPECT_EQ(in->Read_Player_Team(kestrel), 1);
  EXPECT_EQ(in->Read_Player_Team(orrin), 0);

  const auto& calls = simhost::StandIn().call_log.Calls();
  ASSERT_EQ(calls.size(), 4u);
  // Calls are recorded in the order made above, so 0 and 1 are the score reads and 2 and 3 the
  // team reads. The score method must be called on the address 4 bytes into the record.
  EXPECT_EQ(calls[0].words, std::vector<uint32_t>{Address_Word(kestrel, 4)});
  // The team method works on a different part of the same record, 1900 bytes in. Passing the start
  // of the record to either method would fail here.
  EXPECT_EQ(calls[2].words, std::vector<uint32_t>{Address_Word(kestrel, 1900)});
}

TEST_P(PlayerAccessorTest, AnEmptyRecordHasNoScoreOrTeamAndCallsNothing) {
  EXPECT_EQ(in->Read_Player_Score(nullptr), 0.0f);
  EXPECT_EQ(in->Read_Player_Team(nullptr), 0);
  // Zero has to come from the accessor's own null check, because an offset added to a null record
  // would give the host a bad address.
  EXPECT_EQ(World_Calls(), Names{});
}

TEST_P(PlayerAccessorTest, ShotsFiredComeFromTheRecordOrAreZeroWithoutOne) {
  world.Add_Player(KESTREL, "Kestrel", 0);
  world.Set_Shots(KESTREL, 42);
  EXPECT_EQ(in->Player_Shots_Fired(KESTREL), 42);
  EXPECT_EQ(in->Player_Shots_Fired(ORRIN), 0);
  EXPECT_EQ(in->Player_Shots_Fired(-1), 0);
  // One look-up for each ID, even for -1, and no further host call for the count: it is read from
  // the record found.
  EXPECT_EQ(World_Calls(),
            (Names{"Find_Player_Record", "Find_Player_Record", "Find_Player_Record"}));
}

TEST_P(PlayerAccessorTest, PlayerObjectOfFollowsTheRecordsReferenceToTheSoldier) {
  PlayerRecord* kestrel = world.Add_Player(KESTREL, "Kestrel", 0);
  EXPECT_EQ(in->Player_Object_Of(nullptr), nullptr);
  EXPECT_EQ(in->Player_Object_Of(kestrel), nullptr) << "no reference yet";

  HostObject first = world.Add_Soldier(KESTREL);
  EXPECT_EQ(in->Player_Object_Of(kestrel), first);
  world.Remove_Object(first);
  // The record still has its reference, but the reference now leads to no object. This is a
  // separate case from having no reference, and both give null.
  EXPECT_EQ(in->Player_Object_Of(kestrel), nullptr) << "a reference to nothing";
  HostObject second = world.Add_Soldier(KESTREL);
  EXPECT_EQ(in->Player_Object_Of(kestrel), second);
  // The whole chain is followed in memory, so none of the six calls above may reach a host
  // function.
  EXPECT_EQ(World_Calls(), Names{});
}

TEST_P(PlayerAccessorTest, GamePlayerCountIsTheUnsignedCountInTheGameData) {
  EXPECT_EQ(in->Game_Player_Count(), 0u);
  world.Add_Player(KESTREL, "Kestrel", 0);
  world.Add_Player(ORRIN, "Orrin", 1);
  EXPECT_EQ(in->Game_Player_Count(), 2u);
  // A value with the top bit set tells the types apart: read as signed, 0x80000001 would be
  // negative.
  world.Set_Player_Count(0x80000001u);
  EXPECT_EQ(in->Game_Player_Count(), 0x80000001u);
  EXPECT_EQ(World_Calls(), (Names{"Get_Game_Data", "Get_Game_Data", "Get_Game_Data"}));
}

TEST_P(PlayerAccessorTest, GamePlayerCountWithoutGameDataIsZero) {
  world.Add_Player(KESTREL, "Kestrel", 0);
  // A player exists, so a count of 0 can only come from the missing game data.
  world.Set_Game_Data_Present(false);
  EXPECT_EQ(in->Game_Player_Count(), 0u);
}

TEST_P(PlayerAccessorTest, FindTeamBuildingAsksTheBaseOnlyWhenTheTeamHasOne) {
  HostObject refinery = world.Add_Building(0, simhost::BUILDING_REFINERY);
  HostObject power_plant = world.Add_Building(0, simhost::BUILDING_POWER_PLANT);
  HostObject other_refinery = world.Add_Building(1, simhost::BUILDING_REFINERY);
  const uint32_t base_0 = simhost::Word(world.Base_Of(0));

  struct Case {
    int team;
    int kind;
    HostObject building;
    // Shows where the look-up stops. Teams 2 and -1 have no base, so there is no second call; team
    // 0 with kind 9 has a base but no such building, so both calls are made and the result is
    // null.
    Names calls;
  };
  const Case cases[] = {
      {0, simhost::BUILDING_REFINERY, refinery, {"Team_Base_Of", "Find_Base_Building"}},
      {0, simhost::BUILDING_POWER_PLANT, power_plant, {"Team_Base_Of", "Find_Base_Building"}},
      {1, simhost::BUILDING_REFINERY, other_refinery, {"Team_Base_Of", "Find_Base_Building"}},
      {0, 9, nullptr, {"Team_Base_Of", "Find_Base_Building"}},
      {2, simhost::BUILDING_REFINERY, nullptr, {"Team_Base_Of"}},
      {-1, simhost::BUILDING_POWER_PLANT, nullptr, {"Team_Base_Of"}},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE("team " + std::to_string(item.team) + ", kind " + std::to_string(item.kind));
    Clear_Calls();
    EXPECT_EQ(in->Find_Team_Building(item.team, item.kind), item.building);
    EXPECT_EQ(World_Calls(), item.calls);
    const auto& calls = simhost::StandIn().call_log.Calls();
    EXPECT_EQ(calls[0].words, std::vector<uint32_t>{simhost::Word(item.team)});
    // Only the base of team 0 was noted above. Its second call must receive the base that the
    // first one returned, along with the kind unchanged.
    if (item.team == 0) {
      EXPECT_EQ(calls[1].words, (std::vector<uint32_t>{base_0, simhost::Word(item.kind)}));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FullBuilds, PlayerAccessorTest, testing::Values(0, 1));

}  // namespace
}  // namespace accessor_fixture
