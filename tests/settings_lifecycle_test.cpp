// Creating and destroying IdleSettings in host memory: the construction
// values, host builds without INI operations, and blocks the host refuses.
#include <string>

#include "simhost/stand_in_state.h"
#include "tests/support/settings_fixture.h"

namespace {

namespace fs = settings_fixture::fs;
using settings_fixture::COPY_PATH;
using settings_fixture::SettingsFixture;
using settings_fixture::UNLOADED;

TEST(SettingsLifecycle, ConstructionValuesInAHostBlock) {
  SettingsFixture fixture;
  const uint64_t before = simhost::StandIn().heap.Allocations();
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(simhost::StandIn().heap.Is_Live(settings));
  EXPECT_GT(simhost::StandIn().heap.Allocations(), before);
  EXPECT_EQ(fixture.Read(settings), UNLOADED);
  fixture.In().Destroy_Idle_Settings(settings);
  EXPECT_EQ(simhost::StandIn().heap.Live_Count(), 0u);
  // Never loaded: no INI handle was asked for or released.
  EXPECT_EQ(simhost::StandIn().call_log.Count("Load_Host_Ini"), 0u);
  EXPECT_EQ(simhost::StandIn().call_log.Count("Release_Host_Ini"), 0u);
  fixture.In().Destroy_Idle_Settings(nullptr);
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsLifecycle, BuildWithoutIniOperationsKeepsTheConstructionValues) {
  SettingsFixture fixture(4);
  SettingsFixture::Write_Settings("[General]\nwait_time=60\n");
  EXPECT_EQ(fixture.Load_Once(), UNLOADED);
  for (const char* operation :
       {"Load_Host_Ini", "Release_Host_Ini", "Get_Ini_Int", "Get_Ini_Bool", "Get_Ini_String"}) {
    EXPECT_EQ(simhost::StandIn().call_log.Count(operation), 0u) << operation;
  }
  EXPECT_FALSE(fs::exists(COPY_PATH));
  EXPECT_TRUE(SettingsFixture::Game_Log_Lines().empty());
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsLifecycle, NoHostBuildGivesNoObject) {
  SettingsFixture fixture(-1);
  EXPECT_EQ(fixture.In().Create_Idle_Settings(), nullptr);
  fixture.In().Destroy_Idle_Settings(nullptr);
  EXPECT_EQ(simhost::StandIn().heap.Allocations(), 0u);
  fixture.Probe().Unload_And_Check();
}

// The nth host allocation from creation on fails: the object, a name, the page
// text or the loaded page text. Whatever is refused, nothing leaks or breaks.
class SettingsRefusedBlock : public testing::TestWithParam<uint64_t> {};

TEST_P(SettingsRefusedBlock, NothingLeaksAndNothingBreaks) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings("[General]\npm_marked_player_string=Kestrel, move\n");
  simhost::StandIn().heap.Fail_Allocation(GetParam());
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  if (GetParam() == 1) {
    EXPECT_EQ(settings, nullptr);
  } else {
    ASSERT_NE(settings, nullptr);
    fixture.In().Load_Idle_Settings(settings);
    const std::string page = fixture.Read(settings).pm_marked_player_string;
    EXPECT_TRUE(page == "Kestrel, move" || page == "" || page == "(none)") << page;
    fixture.In().Destroy_Idle_Settings(settings);
  }
  EXPECT_FALSE(fs::exists(COPY_PATH));
  EXPECT_EQ(simhost::StandIn().heap.Failed_Allocations(), 1u);
  fixture.Probe().Unload_And_Check();
}

INSTANTIATE_TEST_SUITE_P(NthAllocation, SettingsRefusedBlock, testing::Range<uint64_t>(1, 6));

}  // namespace
