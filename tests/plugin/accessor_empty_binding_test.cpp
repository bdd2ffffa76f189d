// Host builds whose bindings are empty: build 4 binds only the memory
// operations, and with no build detected nothing is bound. An accessor then
// gives its default and never calls through the empty binding (the host
// image holds int3 there).
#include "host/address_book.h"
#include "simhost/stand_in_state.h"
#include "tests/support/accessor_fixture.h"

namespace accessor_fixture {
namespace {

constexpr int KESTREL = 7;
constexpr int NO_BUILD = HOST_BUILD_NONE;

using EmptyBindingTest = AccessorBuildTest;

// Every binding the build leaves empty, by the name its host function records.
Names Empty_Bindings(int build) {
  Names empty;
#define EMPTY_BINDING_NAME(name, ...)                                                        \
  if (build >= HOST_BUILD_COUNT || address_book::name.by_build[build] == HOST_ADDRESS_EMPTY) \
    empty.push_back(#name);
  STILLMARK_HOST_BINDINGS(EMPTY_BINDING_NAME)
#undef EMPTY_BINDING_NAME
  for (std::string& name : empty) {
    if (name == "Host_Alloc_Array") name = "Host_Alloc";
    if (name == "Host_Free_Array") name = "Host_Free";
  }
  return empty;
}

TEST_P(EmptyBindingTest, EveryAccessorGivesItsDefaultWithoutCallingAnEmptyBinding) {
  const bool has_memory = GetParam() == 4;
  PlayerRecord* record = world.Add_Player(KESTREL, "Kestrel", 1);
  world.Set_Score(KESTREL, 55.0f);
  world.Set_Shots(KESTREL, 9);
  HostObject soldier = world.Add_Soldier(KESTREL);
  world.Set_Building_Destroyed(world.Add_Building(1, simhost::BUILDING_REFINERY), true);
  Clear_Calls();

  EXPECT_EQ(in->Find_Player_Record(KESTREL), nullptr);
  EXPECT_EQ(in->Read_Player_Score(record), 0.0f);
  EXPECT_EQ(in->Read_Player_Team(record), 0);
  EXPECT_EQ(in->Player_Shots_Fired(KESTREL), 0);
  EXPECT_EQ(in->Game_Player_Count(), 0u);
  EXPECT_EQ(in->Find_Team_Building(1, simhost::BUILDING_REFINERY), nullptr);
  in->Run_Console_Command("ppage 7 Kestrel");
  EXPECT_EQ(world.Console().Commands(), Names{});

  // What the command table and the records alone give still works.
  EXPECT_EQ(in->Player_Object_Of(record), soldier);
  EXPECT_EQ(in->Player_Id_Of(soldier), KESTREL);
  EXPECT_FALSE(in->Object_Has_Script(soldier, "Veld_Stillmark"));
  const TakenText name = Take(in->Player_Name_Of(soldier));
  const TakenText none = Take(in->Player_Name_Of(nullptr));
  // Build 4 has the host's memory; with no build there is none to be had.
  EXPECT_EQ(name.present, has_memory);
  EXPECT_EQ(none.present, has_memory);
  if (has_memory) {
    EXPECT_EQ(name.text, "Kestrel");
    EXPECT_EQ(none.text, "None");
    EXPECT_EQ(none.block_size, 5u);
  }

  const Names empty_bindings = Empty_Bindings(GetParam());
  ASSERT_GE(empty_bindings.size(), 12u);
  for (const std::string& binding : empty_bindings) {
    EXPECT_EQ(simhost::StandIn().call_log.Count(binding), 0u) << binding;
  }
}

INSTANTIATE_TEST_SUITE_P(PartialBuilds, EmptyBindingTest, testing::Values(4, NO_BUILD));

}  // namespace
}  // namespace accessor_fixture
