// What the start-up registers with the extension library once the command
// table is accepted, what it does when it cannot, and what the shut-down
// releases and leaves standing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/process/platform_control.h"
#include "simhost/stand_in_state.h"
#include "tests/probe/internals.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace {

using clean_host_fixture::Unload_And_Expect_Clean;
using simhost::Host;
using simhost::HostOptions;
using simhost::PurchaseKind;
using simhost::StandIn;
using simhost::Word;
using started_host_fixture::Allocations_Before_Object_Create_Hook;

// The order is part of the check: Called_Names() is compared with this list as a whole, so a
// start-up that registered the same four in another order would fail. Index 0 is the object-create
// hook and 1 to 3 are the purchase monitors, which the loops below rely on.
const std::vector<std::string> kRegistrations = {
    "NewAddObjectCreateHook",
    "AddVehiclePurchaseMonHook",
    "AddCharacterPurchaseMonHook",
    "AddPowerupPurchaseMonHook",
};

// Reads a 32-bit word out of plug-in memory whose address was recorded as a plain number. Nothing
// is checked here, so the caller must first know that the block is live and that offset + 4 stays
// inside it.
uint32_t Word_At(uint32_t address, size_t offset) {
  uint32_t word;
  std::memcpy(&word, reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address)) + offset, 4);
  return word;
}

TEST(StartupRegistrations, ObjectCreateHookThenVehicleCharacterAndPowerupMonitors) {
  Host host(probe_host_fixture::Probe_Options());
  ASSERT_TRUE(host.Start());
  const StillmarkInternals* internals = probe_host_fixture::Probe_Internals(host);
  const std::vector<vorn::Call> calls = host.Extension().Calls();
  ASSERT_EQ(host.Extension().Called_Names(), kRegistrations);

  const uint32_t record = calls[0].words[0];
  const void* record_address = reinterpret_cast<const void*>(static_cast<uintptr_t>(record));
  // An ASSERT, since Word_At below reads through this address and must not run on a block that is
  // gone.
  ASSERT_TRUE(StandIn().heap.Is_Live(record_address));
  EXPECT_EQ(StandIn().heap.Size_Of(record_address), 8u);
  // The 8-byte record holds the handler's address in its first word and zero in its second.
  EXPECT_EQ(Word_At(record, 0), Word(reinterpret_cast<void*>(internals->Handle_Object_Created)));
  EXPECT_EQ(Word_At(record, 4), 0u);

  // Each monitor gets the same handler and is told apart only by its text: call 2, the character
  // monitor, must carry texts[1], "1".
  const char* const texts[] = {"0", "1", "2"};
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(calls[i].words[0], Word(reinterpret_cast<void*>(internals->Handle_Purchase)))
        << calls[i].entry_point;
    EXPECT_STREQ(calls[i].data_text, texts[i - 1]);
    // The pointer is followed after Start has returned, so the text has to outlive the
    // registration call.
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<uintptr_t>(calls[i].words[1])),
                 texts[i - 1]);
  }
  Unload_And_Expect_Clean(host);
}

TEST(StartupRegistrations, HostCallsTheKeptHandlersWithTheirExtraArguments) {
  Host host;
  ASSERT_TRUE(host.Start());
  void* const object = reinterpret_cast<void*>(0x100);
  host.Extension().Create_Object(object);
  for (PurchaseKind kind :
       {PurchaseKind::VEHICLE, PurchaseKind::CHARACTER, PurchaseKind::POWERUP}) {
    host.Extension().Purchase(kind, object);
  }
  // Still the four calls of the start-up: running the handlers registered and removed nothing.
  EXPECT_EQ(host.Extension().Calls().size(), 4u);
  Unload_And_Expect_Clean(host);
}

class MissingRegistration : public testing::TestWithParam<std::string> {};

TEST_P(MissingRegistration, IsSkippedAndTheOthersStillRegister) {
  Host host;
  // Must be set before Start, which does the look-ups.
  StandIn().platform.hidden_entry_points = {GetParam()};
  ASSERT_TRUE(host.Start());
  ASSERT_EQ(StandIn().platform.boxes.size(), 1u);
  EXPECT_EQ(StandIn().platform.boxes[0].caption, GetParam());
  std::vector<std::string> expected;
  for (const std::string& name : kRegistrations) {
    if (name != GetParam()) expected.push_back(name);
  }
  EXPECT_EQ(host.Extension().Called_Names(), expected);
  Unload_And_Expect_Clean(host);
}

INSTANTIATE_TEST_SUITE_P(Each, MissingRegistration, testing::ValuesIn(kRegistrations),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

// Without the record no detector could be attached: nothing is registered
// (the line that says so is in refused_memory_test.cpp).
TEST(StartupRegistrations, NoHookRecordMeansNoRegistrationAtAll) {
  // The count includes the record's own block, so the same number, counted from 1, picks that
  // block as the one to refuse.
  const size_t before = Allocations_Before_Object_Create_Hook();
  ASSERT_GE(before, 1u);
  Host host;
  host.Plugin_Load();
  host.Check_Version();
  host.Set_Destroy_Callback();
  // Counting begins here, so the earlier hand-over calls must already be done; otherwise their
  // allocations could shift which block is refused.
  StandIn().heap.Fail_Allocation(before);
  ASSERT_TRUE(host.Set_Commands());
  EXPECT_EQ(StandIn().heap.Failed_Allocations(), 1u);
  EXPECT_EQ(host.Extension().Called_Names(), std::vector<std::string>{});
  Unload_And_Expect_Clean(host);
}

const std::vector<std::string> kRemovals = {
    "NewRemoveObjectCreateHook",
    "RemoveVehiclePurchaseMonHook",
    "RemoveCharacterPurchaseMonHook",
    "RemovePowerupPurchaseMonHook",
};

TEST(StartupShutdown, WithdrawsEachRegistrationThenReleasesTheHookRecord) {
  Host host;
  ASSERT_TRUE(host.Start());
  // Taken before the unload, to keep the ids that the removals are compared with.
  const std::vector<vorn::Call> registrations = host.Extension().Calls();
  const uint32_t record = registrations[0].words[0];
  StandIn().call_log.Clear();
  host.Plugin_Unload();
  // Each registration's id went back once, to the removal of its kind.
  std::vector<std::string> expected = kRegistrations;
  expected.insert(expected.end(), kRemovals.begin(), kRemovals.end());
  ASSERT_EQ(host.Extension().Called_Names(), expected);
  const std::vector<vorn::Call> calls = host.Extension().Calls();
  for (size_t i = 0; i < 4; ++i) {
    // Calls 0 to 3 are the registrations and 4 to 7 the removals in the same order of kinds, so
    // calls[5] must return the id of registrations[1].
    EXPECT_EQ(calls[4 + i].words[0], registrations[i].id) << calls[4 + i].entry_point;
  }
  EXPECT_TRUE(host.Extension().Standing_Registrations().empty());
  // The record goes only after its registration was withdrawn.
  bool record_released = false;
  bool withdrawn_first = false;
  for (const simhost::HostCall& call : StandIn().call_log.Calls()) {
    if (call.name == "NewRemoveObjectCreateHook") withdrawn_first = true;
    // Matched on the record's address as the only argument, so the release of another block does
    // not count.
    if (call.name == "Host_Free" && call.words == std::vector<uint32_t>{record}) {
      record_released = true;
      EXPECT_TRUE(withdrawn_first) << "the record was released while its registration stood";
    }
  }
  // Without this check the loop would also pass if the record were never released.
  EXPECT_TRUE(record_released);
  EXPECT_EQ(StandIn().heap.Live_Count(), 0u);
  Unload_And_Expect_Clean(host);
}

TEST(StartupShutdown, ASecondAcceptedTableRegistersAgainWithTheSameRecord) {
  Host host;
  ASSERT_TRUE(host.Start());
  ASSERT_TRUE(host.Set_Commands());
  // Two passes of 115 look-ups, one for each accepted table.
  EXPECT_EQ(StandIn().platform.looked_up.size(), 230u);
  const std::vector<vorn::Call> object_hooks = host.Extension().Calls_To("NewAddObjectCreateHook");
  ASSERT_EQ(object_hooks.size(), 2u);
  EXPECT_EQ(object_hooks[0].words[0], object_hooks[1].words[0]);
  // What the first table registered went back before the second registered.
  std::vector<std::string> expected = kRegistrations;
  expected.insert(expected.end(), kRemovals.begin(), kRemovals.end());
  expected.insert(expected.end(), kRegistrations.begin(), kRegistrations.end());
  EXPECT_EQ(host.Extension().Called_Names(), expected);
  // Eight registrations less four removals; without the withdrawal in between, eight would stand.
  EXPECT_EQ(host.Extension().Standing_Registrations().size(), 4u);
  Unload_And_Expect_Clean(host);
}

struct RefusedTable {
  uint32_t size;
  uint32_t version;
};

class RefusedTableStartup : public testing::TestWithParam<RefusedTable> {};

TEST_P(RefusedTableStartup, BindsAndRegistersNothingAndShutsDownNormally) {
  HostOptions options;
  options.table_size = GetParam().size;
  options.table_version = GetParam().version;
  Host host(options);
  // A snapshot of the table's bytes, so that even a partial binding written before the refusal
  // would show in the comparison after Start.
  uint8_t before[816];
  std::memcpy(before, host.Table().Bytes(), sizeof(before));
  EXPECT_FALSE(host.Start());
  EXPECT_TRUE(StandIn().platform.looked_up.empty());
  EXPECT_TRUE(StandIn().platform.boxes.empty());
  EXPECT_TRUE(host.Extension().Calls().empty());
  EXPECT_EQ(std::memcmp(before, host.Table().Bytes(), sizeof(before)), 0);
  Unload_And_Expect_Clean(host);
}

// Two cases keep the size at 816 and miss version 174 by one on either side; the third keeps 174
// with a table four bytes shorter. Neither the right size nor the right version is enough by
// itself.
INSTANTIATE_TEST_SUITE_P(SizeOrVersion, RefusedTableStartup,
                         testing::Values(RefusedTable{816, 173}, RefusedTable{816, 175},
                                         RefusedTable{812, 174}));

}  // namespace
