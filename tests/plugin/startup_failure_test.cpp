// The start-up when the host cannot give what it needs: a refused block at
// any point, a missing registration entry point, a refused table; and the
// temporary settings copy, present while the module runs and gone after.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "simhost/process/platform_control.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/host_clock.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace {

namespace fs = std::filesystem;
using clean_host_fixture::Expect_Clean_Host;
using simhost::Host;
using simhost::PurchaseKind;
using simhost::StandIn;

constexpr const char* SETTINGS =
    "[General]\nwait_time=10\nscore_threshold=5\n"
    "pm_marked_player_string=Kestrel, wake up\n";
constexpr const char* COPY = "data/TEMPstillmark.ini";

// Everything up to the command table, which the test then hands over itself.
void Hand_Over_Records(Host& host) {
  host.Plugin_Load();
  host.Check_Version();
  host.Set_Destroy_Callback();
}

// How many blocks an accepted table costs, counted on a start-up that gets
// every block it asks for.
uint64_t Start_Up_Allocations() {
  Host host;
  Hand_Over_Records(host);
  const uint64_t before = StandIn().heap.Allocations();
  EXPECT_TRUE(host.Set_Commands());
  const uint64_t count = StandIn().heap.Allocations() - before;
  host.Unload();
  return count;
}

TEST(StartupFailure, NoSettingsObjectMeansNoRegistrationAndNothingAttached) {
  scratch_fixture::ServerDirectory directory(SETTINGS);
  {
    Host host;
    Hand_Over_Records(host);
    StandIn().call_log.Clear();
    StandIn().heap.Fail_Allocation(1);
    EXPECT_TRUE(host.Set_Commands());
    EXPECT_EQ(StandIn().heap.Failed_Allocations(), 1u);
    // The refused block was the start-up's first allocation, made after all
    // 115 look-ups and before anything else was asked of the host.
    ASSERT_FALSE(StandIn().call_log.Calls().empty());
    EXPECT_EQ(StandIn().call_log.Calls()[0].name, "Host_Alloc");
    EXPECT_EQ(StandIn().platform.looked_up.size(), 115u);
    EXPECT_TRUE(StandIn().platform.boxes.empty());
    EXPECT_TRUE(host.Extension().Calls().empty());
    EXPECT_EQ(StandIn().heap.Live_Count(), 0u);
    EXPECT_FALSE(fs::exists(COPY));

    StandIn().world.Add_Player(1, "Kestrel", 0);
    HostObject soldier = simhost::Spawn_Soldier(host, 1);
    EXPECT_TRUE(StandIn().world.Scripts_On(soldier).empty());
    host.Unload();
  }
  Expect_Clean_Host();
}

// Whichever block of the start-up the host refuses, the table is accepted,
// nothing breaks, and the shut-down leaves no block and no copy behind.
TEST(StartupFailure, EachRefusedBlockOfTheStartUp) {
  scratch_fixture::ServerDirectory directory(SETTINGS);
  const uint64_t allocations = Start_Up_Allocations();
  ASSERT_GE(allocations, 2u);  // at least the settings object and the hook record
  for (uint64_t nth = 1; nth <= allocations; ++nth) {
    SCOPED_TRACE("refused block " + std::to_string(nth));
    {
      Host host;
      Hand_Over_Records(host);
      StandIn().heap.Fail_Allocation(nth);
      EXPECT_TRUE(host.Set_Commands());
      EXPECT_EQ(StandIn().heap.Failed_Allocations(), 1u);
      StandIn().world.Add_Player(1, "Kestrel", 0);
      StandIn().world.Add_Player(2, "Orrin", 1);
      HostObject soldier = simhost::Spawn_Soldier(host, 1);
      simhost::Spawn_Soldier(host, 2);
      simhost::Purchase(host, PurchaseKind::VEHICLE, soldier);
      simhost::Chat(host, 1, u"still here");
      simhost::StandIn().clock.Run_Until(30.0);
      host.Unload();
    }
    EXPECT_FALSE(fs::exists(COPY));
    EXPECT_TRUE(fs::exists("stillmark.ini"));
    Expect_Clean_Host();
  }
}

struct MissingEntryPoints {
  const char* name;
  std::set<std::string> hidden;
  bool scripts_attach;  // the object-create hook is registered
  std::vector<PurchaseKind> monitored;
};

void PrintTo(const MissingEntryPoints& c, std::ostream* out) { *out << c.name; }

class StartupMissingEntryPoints : public testing::TestWithParam<MissingEntryPoints> {};

// Each missing registration costs its box and only what it registers: the
// others still work.
TEST_P(StartupMissingEntryPoints, OnlyWhatTheyRegisterIsLost) {
  const MissingEntryPoints& c = GetParam();
  {
    Host host;
    StandIn().platform.hidden_entry_points = c.hidden;
    ASSERT_TRUE(host.Start());
    EXPECT_EQ(StandIn().platform.boxes.size(), c.hidden.size());
    StandIn().world.Add_Player(1, "Kestrel", 0);
    HostObject soldier = simhost::Spawn_Soldier(host, 1);
    HostObject vehicle = simhost::Spawn_Vehicle(host, 0);
    EXPECT_EQ(StandIn().world.Scripts_On(soldier).size(), c.scripts_attach ? 1u : 0u);
    EXPECT_EQ(StandIn().world.Scripts_On(vehicle).size(), c.scripts_attach ? 1u : 0u);

    for (PurchaseKind kind :
         {PurchaseKind::VEHICLE, PurchaseKind::CHARACTER, PurchaseKind::POWERUP}) {
      StandIn().call_log.Clear();
      simhost::Purchase(host, kind, soldier);
      const bool monitored =
          std::find(c.monitored.begin(), c.monitored.end(), kind) != c.monitored.end();
      EXPECT_EQ(StandIn().call_log.Count("Send_Object_Custom"), monitored ? 1u : 0u)
          << simhost::Purchase_Monitor_Entry_Point(kind);
    }
    host.Unload();
  }
  Expect_Clean_Host();
}

const std::vector<PurchaseKind> ALL_KINDS = {PurchaseKind::VEHICLE, PurchaseKind::CHARACTER,
                                             PurchaseKind::POWERUP};

INSTANTIATE_TEST_SUITE_P(
    Registrations, StartupMissingEntryPoints,
    testing::Values(
        MissingEntryPoints{"ObjectCreateHook", {"NewAddObjectCreateHook"}, false, ALL_KINDS},
        MissingEntryPoints{"VehicleMonitor",
                           {"AddVehiclePurchaseMonHook"},
                           true,
                           {PurchaseKind::CHARACTER, PurchaseKind::POWERUP}},
        MissingEntryPoints{"CharacterMonitor",
                           {"AddCharacterPurchaseMonHook"},
                           true,
                           {PurchaseKind::VEHICLE, PurchaseKind::POWERUP}},
        MissingEntryPoints{"PowerupMonitor",
                           {"AddPowerupPurchaseMonHook"},
                           true,
                           {PurchaseKind::VEHICLE, PurchaseKind::CHARACTER}},
        MissingEntryPoints{"AllThreeMonitors",
                           {"AddVehiclePurchaseMonHook", "AddCharacterPurchaseMonHook",
                            "AddPowerupPurchaseMonHook"},
                           true,
                           {}},
        MissingEntryPoints{"AllFour",
                           {"NewAddObjectCreateHook", "AddVehiclePurchaseMonHook",
                            "AddCharacterPurchaseMonHook", "AddPowerupPurchaseMonHook"},
                           false,
                           {}}),
    [](const testing::TestParamInfo<MissingEntryPoints>& info) { return info.param.name; });

TEST(StartupFailure, ARefusedTableMakesNoCopyAndTheShutDownTouchesNoFile) {
  scratch_fixture::ServerDirectory directory(SETTINGS);
  {
    simhost::HostOptions options;
    options.table_version = 173;
    Host host(options);
    scratch_fixture::Write_Binary(COPY, "left by an earlier run");
    EXPECT_FALSE(host.Start());
    EXPECT_EQ(StandIn().heap.Live_Count(), 0u);
    host.Plugin_Unload();
    EXPECT_EQ(scratch_fixture::Read_Binary(COPY), "left by an earlier run");
    EXPECT_EQ(scratch_fixture::Read_Binary("stillmark.ini"), SETTINGS);
    host.Unload();
  }
  // The earlier run's copy was the test's own.
  fs::remove(COPY);
  Expect_Clean_Host();
}

TEST(StartupSettingsCopy, PresentWhileRunningAndGoneAfterUnload) {
  scratch_fixture::ServerDirectory directory(SETTINGS);
  {
    Host host;
    ASSERT_TRUE(host.Start());
    EXPECT_EQ(scratch_fixture::Read_Binary(COPY), SETTINGS);
    // The loaded copy is what the running module goes by: a changed settings
    // file is not read again.
    scratch_fixture::Write_Binary("stillmark.ini", "[General]\nwait_time=500\n");
    StandIn().world.Add_Player(1, "Kestrel", 0);
    StandIn().world.Add_Player(2, "Orrin", 1);
    simhost::Spawn_Soldier(host, 1);
    simhost::Spawn_Soldier(host, 2);
    simhost::StandIn().clock.Run_Until(13.5);
    EXPECT_EQ(log_file_fixture::Log_Lines(
                  scratch_fixture::Read_Binary("tarlog_" + log_file_fixture::Today_Text() + ".txt"))
                  .size(),
              2u);
    EXPECT_TRUE(fs::exists(COPY));
    host.Unload();
    EXPECT_FALSE(fs::exists(COPY));
    EXPECT_TRUE(fs::exists("stillmark.ini"));
  }
  Expect_Clean_Host();
}

}  // namespace
