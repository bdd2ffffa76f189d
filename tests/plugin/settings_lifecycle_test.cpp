// Creating and destroying IdleSettings in host memory: the construction
// values, the recorded source, a load before the host's records, and blocks
// the host refuses.
#include <string>

#include "simhost/stand_in_state.h"
#include "tests/support/settings_fixture.h"

namespace {

namespace fs = settings_fixture::fs;
using settings_fixture::COPY_PATH;
using settings_fixture::SettingsFixture;
using settings_fixture::UNLOADED;
using settings_fixture::Values;

TEST(SettingsLifecycle, ConstructionValuesInAHostBlock) {
  SettingsFixture fixture;
  const uint64_t before = simhost::StandIn().heap.Allocations();
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(simhost::StandIn().heap.Is_Live(settings));
  EXPECT_GT(simhost::StandIn().heap.Allocations(), before);
  EXPECT_EQ(fixture.Read(settings), UNLOADED);
  EXPECT_EQ(fixture.Source_Of(settings), settings_fixture::NOT_LOADED_SOURCE);
  EXPECT_EQ(fixture.Map_Section_Of(settings), "");
  fixture.In().Destroy_Idle_Settings(settings);
  EXPECT_EQ(simhost::StandIn().heap.Live_Count(), 0u);
  // Never loaded: no INI handle was asked for or released.
  EXPECT_EQ(simhost::StandIn().call_log.Count("Load_Host_Ini"), 0u);
  EXPECT_EQ(simhost::StandIn().call_log.Count("Release_Host_Ini"), 0u);
  fixture.In().Destroy_Idle_Settings(nullptr);
  fixture.Probe().Unload_And_Check();
}

// The three sources a load may record, and the state before any load, each
// with its text for a status line.
TEST(SettingsLifecycle, SourceTexts) {
  SettingsFixture fixture;
  const struct {
    int source;
    const char* text;
  } cases[] = {
      {settings_fixture::NOT_LOADED_SOURCE, "not loaded"},
      {settings_fixture::DEFAULTS_SOURCE, "defaults"},
      {settings_fixture::HOST_INI, "the host's INI"},
      {settings_fixture::SYSTEM_INI, "the system INI reader"},
  };
  for (const auto& c : cases) EXPECT_STREQ(fixture.In().Settings_Source_Text(c.source), c.text);
  fixture.Probe().Unload_And_Check();
}

// A host may accept the command table, and so load the settings, before it
// hands over its records: no map section is read then, and nothing is logged.
struct NoRecordsCase {
  const char* label;
  int build;
  int source;
  size_t host_reads;  // General only: one per key
};

class SettingsWithoutRecords : public testing::TestWithParam<NoRecordsCase> {};

TEST_P(SettingsWithoutRecords, ReadGeneralOnly) {
  SettingsFixture fixture(GetParam().build);
  SettingsFixture::Write_Settings(
      "[General]\nwait_time=60\npm_marked_player_string=general page\n"
      "[Glasswater]\nwait_time=30\npm_marked_player_string=map page\n");
  HostSession* const session = *fixture.In().host_session;
  HostConfig* const config = *fixture.In().host_config;
  *fixture.In().host_session = nullptr;
  *fixture.In().host_config = nullptr;
  simhost::StandIn().call_log.Clear();
  SettingsFixture::Outcome outcome{};
  const Values values = fixture.Load_Once(&outcome);
  *fixture.In().host_session = session;
  *fixture.In().host_config = config;
  EXPECT_EQ(values.wait_time, 60);
  EXPECT_EQ(values.pm_marked_player_string, "general page");
  EXPECT_EQ(outcome.source, GetParam().source);
  EXPECT_EQ(outcome.map_section, "");
  EXPECT_EQ(settings_fixture::Host_Ini_Read_Count(), GetParam().host_reads);
  for (const simhost::HostCall& call : simhost::StandIn().call_log.Calls()) {
    if (call.name.rfind("Get_Ini_", 0) == 0) {
      EXPECT_EQ(call.texts.at(0), "General");
    }
  }
  EXPECT_TRUE(SettingsFixture::Game_Log_Lines().empty());
  fixture.Probe().Unload_And_Check();
}

INSTANTIATE_TEST_SUITE_P(
    Builds, SettingsWithoutRecords,
    testing::Values(NoRecordsCase{"host_ini", 0, settings_fixture::HOST_INI,
                                  settings_fixture::KEY_COUNT},
                    NoRecordsCase{"system_ini", 4, settings_fixture::SYSTEM_INI, 0}),
    [](const testing::TestParamInfo<NoRecordsCase>& info) { return info.param.label; });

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
