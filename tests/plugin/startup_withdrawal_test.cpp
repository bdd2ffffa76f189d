// The shut-down withdraws what the start-up registered before the hook record
// goes: a soldier created after Orvex_Plugin_Unload, a purchase, or a new
// start-up after the shut-down never reach a released record. A removal entry
// point the library lacks leaves its registration standing, and the record it
// holds stays valid and does nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "simhost/host.h"
#include "simhost/process/platform_control.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace {

using clean_host_fixture::Expect_Clean_Host;
using simhost::Host;
using simhost::PurchaseKind;
using simhost::StandIn;

const std::vector<std::string> kRemovals = {
    "NewRemoveObjectCreateHook",
    "RemoveVehiclePurchaseMonHook",
    "RemoveCharacterPurchaseMonHook",
    "RemovePowerupPurchaseMonHook",
};

// After the shut-down the host creates a soldier and the player buys
// something: the module is asked nothing.
void Expect_No_Host_Call_Into_The_Module(Host& host) {
  StandIn().world.Add_Player(1, "Kestrel", 0);
  StandIn().call_log.Clear();
  HostObject soldier = simhost::Spawn_Soldier(host, 1);
  simhost::Spawn_Vehicle(host, 0);
  for (PurchaseKind kind :
       {PurchaseKind::VEHICLE, PurchaseKind::CHARACTER, PurchaseKind::POWERUP}) {
    simhost::Purchase(host, kind, soldier);
  }
  EXPECT_TRUE(StandIn().world.Scripts_On(soldier).empty());
  EXPECT_EQ(StandIn().call_log.Count("Attach_Object_Script"), 0u);
  EXPECT_EQ(StandIn().call_log.Count("Send_Object_Custom"), 0u);
}

TEST(StartupWithdrawal, NothingReachesTheModuleAfterTheShutDown) {
  {
    Host host;
    ASSERT_TRUE(host.Start());
    ASSERT_EQ(host.Extension().Standing_Registrations().size(), 4u);
    host.Plugin_Unload();
    EXPECT_TRUE(host.Extension().Standing_Registrations().empty());
    Expect_No_Host_Call_Into_The_Module(host);
    host.Unload();
  }
  Expect_Clean_Host();
}

TEST(StartupWithdrawal, AStartUpAfterTheShutDownRegistersANewRecord) {
  {
    Host host;
    ASSERT_TRUE(host.Start());
    host.Plugin_Unload();
    ASSERT_TRUE(host.Set_Commands());
    const std::vector<vorn::Call> standing = host.Extension().Standing_Registrations();
    ASSERT_EQ(standing.size(), 4u);
    EXPECT_STREQ(standing[0].entry_point, "NewAddObjectCreateHook");
    EXPECT_TRUE(StandIn().heap.Is_Live(
        reinterpret_cast<const void*>(static_cast<uintptr_t>(standing[0].words[0]))));

    // One detector per soldier, one vehicle script per vehicle: only the new
    // registrations are called.
    StandIn().world.Add_Player(1, "Kestrel", 0);
    HostObject soldier = simhost::Spawn_Soldier(host, 1);
    HostObject vehicle = simhost::Spawn_Vehicle(host, 0);
    EXPECT_EQ(StandIn().world.Scripts_On(soldier).size(), 1u);
    EXPECT_EQ(StandIn().world.Scripts_On(vehicle).size(), 1u);
    StandIn().call_log.Clear();
    simhost::Purchase(host, PurchaseKind::VEHICLE, soldier);
    EXPECT_EQ(StandIn().call_log.Count("Send_Object_Custom"), 1u);
    host.Unload();
  }
  Expect_Clean_Host();
}

struct MissingRemoval {
  const char* removal;  // hidden from the module
  const char* added_by;
};

void PrintTo(const MissingRemoval& c, std::ostream* out) { *out << c.removal; }

class StartupWithdrawalWithoutRemoval : public testing::TestWithParam<MissingRemoval> {};

// Only the registration of the missing removal's kind stands; nothing reaches
// the module through it, and unloading the module leaves no block behind.
TEST_P(StartupWithdrawalWithoutRemoval, LeavesOnlyThatRegistrationStandingAndHarmless) {
  const MissingRemoval& c = GetParam();
  {
    Host host;
    StandIn().platform.hidden_entry_points = {c.removal};
    ASSERT_TRUE(host.Start());
    ASSERT_EQ(StandIn().platform.boxes.size(), 1u);
    host.Plugin_Unload();
    const std::vector<vorn::Call> standing = host.Extension().Standing_Registrations();
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_STREQ(standing[0].entry_point, c.added_by);
    for (const std::string& removal : kRemovals) {
      EXPECT_EQ(host.Extension().Calls_To(removal).size(), removal == c.removal ? 0u : 1u)
          << removal;
    }
    if (std::string(c.removal) == "NewRemoveObjectCreateHook") {
      // The record the standing registration holds is still the module's.
      EXPECT_TRUE(StandIn().heap.Is_Live(
          reinterpret_cast<const void*>(static_cast<uintptr_t>(standing[0].words[0]))));
      Expect_No_Host_Call_Into_The_Module(host);
    }
    host.Unload();
  }
  Expect_Clean_Host();
}

INSTANTIATE_TEST_SUITE_P(
    Each, StartupWithdrawalWithoutRemoval,
    testing::Values(MissingRemoval{"NewRemoveObjectCreateHook", "NewAddObjectCreateHook"},
                    MissingRemoval{"RemoveVehiclePurchaseMonHook", "AddVehiclePurchaseMonHook"},
                    MissingRemoval{"RemoveCharacterPurchaseMonHook", "AddCharacterPurchaseMonHook"},
                    MissingRemoval{"RemovePowerupPurchaseMonHook", "AddPowerupPurchaseMonHook"}),
    [](const testing::TestParamInfo<MissingRemoval>& info) {
      return std::string(info.param.removal);
    });

// A second start-up with a removal missing: the registration the first one
// could not take back still stands, and it is kept, never made again. The
// library holds one registration of each kind, and the handler runs once per
// object or purchase, whether the host shut the module down in between or
// handed over a second table.
struct StandingCase {
  const char* removal;  // hidden from the module
  const char* added_by;
  bool shut_down_between;
};

void PrintTo(const StandingCase& c, std::ostream* out) { *out << c.removal; }

class SecondStartUpWithoutRemoval : public testing::TestWithParam<StandingCase> {};

TEST_P(SecondStartUpWithoutRemoval, RegistersEachKindOnceAndTheHandlerRunsOnce) {
  const StandingCase& c = GetParam();
  {
    Host host;
    StandIn().platform.hidden_entry_points = {c.removal};
    ASSERT_TRUE(host.Start());
    if (c.shut_down_between) host.Plugin_Unload();
    ASSERT_TRUE(host.Set_Commands());
    EXPECT_EQ(host.Extension().Calls_To(c.added_by).size(), 1u);
    const std::vector<vorn::Call> standing = host.Extension().Standing_Registrations();
    std::set<std::string> kinds;
    for (const vorn::Call& call : standing) kinds.insert(call.entry_point);
    EXPECT_EQ(standing.size(), 4u);
    EXPECT_EQ(kinds.size(), 4u);

    StandIn().world.Add_Player(1, "Kestrel", 0);
    HostObject soldier = simhost::Spawn_Soldier(host, 1);
    EXPECT_EQ(StandIn().world.Scripts_On(soldier).size(), 1u);
    for (PurchaseKind kind :
         {PurchaseKind::VEHICLE, PurchaseKind::CHARACTER, PurchaseKind::POWERUP}) {
      StandIn().call_log.Clear();
      simhost::Purchase(host, kind, soldier);
      EXPECT_EQ(StandIn().call_log.Count("Send_Object_Custom"), 1u)
          << "purchase kind " << static_cast<int>(kind);
    }
    host.Unload();
  }
  Expect_Clean_Host();
}

INSTANTIATE_TEST_SUITE_P(
    Each, SecondStartUpWithoutRemoval,
    testing::Values(
        StandingCase{"NewRemoveObjectCreateHook", "NewAddObjectCreateHook", false},
        StandingCase{"RemoveVehiclePurchaseMonHook", "AddVehiclePurchaseMonHook", false},
        StandingCase{"RemoveCharacterPurchaseMonHook", "AddCharacterPurchaseMonHook", false},
        StandingCase{"RemovePowerupPurchaseMonHook", "AddPowerupPurchaseMonHook", false},
        StandingCase{"NewRemoveObjectCreateHook", "NewAddObjectCreateHook", true},
        StandingCase{"RemoveVehiclePurchaseMonHook", "AddVehiclePurchaseMonHook", true}),
    [](const testing::TestParamInfo<StandingCase>& info) {
      return std::string(info.param.removal) +
             (info.param.shut_down_between ? "AfterShutDown" : "SecondTable");
    });

}  // namespace
