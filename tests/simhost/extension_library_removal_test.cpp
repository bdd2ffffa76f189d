// The stand-in extension library's removals: every registration answers an id
// of its own; the removal of its kind takes it back once, after which the host
// calls that hook no more; any other id (never given, given by another kind,
// given back already) is refused as an unexpected call and removes nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"

namespace {

using simhost::Host;
using simhost::PurchaseKind;
using simhost::StandIn;

using Add_Object_Create_Hook_Fn = uint32_t(HOST_CDECL*)(void* record);
using Add_Monitor_Fn = uint32_t(HOST_CDECL*)(void* handler, const char* data);
using Remove_Fn = void(HOST_CDECL*)(uint32_t id);

// Globals, because the library takes plain function pointers that cannot carry a fixture. SetUp
// zeroes them for each test.
int objects_seen = 0;
int purchases_seen = 0;

void HOST_CDECL Count_Object(void* /*data*/, void* /*object*/) { ++objects_seen; }
void HOST_CDECL Count_Purchase(void* /*first*/, void* /*buyer*/, int /*cost*/,
                               const char* /*preset*/, const char* /*data*/) {
  ++purchases_seen;
}

template <typename Fn>
Fn Entry_Point(Host& host, const char* name) {
  // The cast is unchecked: Fn must match the real signature of the named entry point.
  return reinterpret_cast<Fn>(host.Extension().Export(name));
}

// Starts each test with exactly two standing registrations, one object-create hook and one vehicle
// purchase monitor. The counts expected in the tests build on that two.
class ExtensionLibraryRemoval : public testing::Test {
 protected:
  void SetUp() override {
    objects_seen = purchases_seen = 0;
    // The first word is the handler, the second the data passed to it. The library keeps the
    // record's address and reads it when an object appears, so the record is a member and not a
    // local of SetUp.
    record_[0] = reinterpret_cast<void*>(&Count_Object);
    record_[1] = nullptr;
    hook_id_ = Entry_Point<Add_Object_Create_Hook_Fn>(host_, "NewAddObjectCreateHook")(record_);
    monitor_id_ = Entry_Point<Add_Monitor_Fn>(host_, "AddVehiclePurchaseMonHook")(
        reinterpret_cast<void*>(&Count_Purchase), "0");
  }
  // Unloads while record_ is still alive; member destruction would take record_ before host_.
  void TearDown() override { host_.Unload(); }

  void Remove(const char* entry_point, uint32_t id) {
    Entry_Point<Remove_Fn>(host_, entry_point)(id);
  }
  // The host creates an object and makes a vehicle purchase.
  void Play() {
    // A made-up address that serves only as an identity; the counting handlers never look at it.
    host_.Extension().Create_Object(reinterpret_cast<void*>(0x100));
    host_.Extension().Purchase(PurchaseKind::VEHICLE, reinterpret_cast<void*>(0x100));
  }

  Host host_;
  void* record_[2] = {};
  uint32_t hook_id_ = 0;
  uint32_t monitor_id_ = 0;
};

TEST_F(ExtensionLibraryRemoval, EveryRegistrationHasAnIdOfItsOwn) {
  // A repeated id would merge in the set, so the size falls below five unless all are distinct:
  // two from SetUp, one more hook and two more monitors.
  std::set<uint32_t> ids = {hook_id_, monitor_id_};
  // Registers the same record a second time, which must still give a new id.
  ids.insert(Entry_Point<Add_Object_Create_Hook_Fn>(host_, "NewAddObjectCreateHook")(record_));
  for (const char* name : {"AddCharacterPurchaseMonHook", "AddPowerupPurchaseMonHook"}) {
    ids.insert(
        Entry_Point<Add_Monitor_Fn>(host_, name)(reinterpret_cast<void*>(&Count_Purchase), "1"));
  }
  EXPECT_EQ(ids.size(), 5u);
  // Zero is also what the id members hold before SetUp registers anything, so a real id must
  // differ from it.
  EXPECT_EQ(ids.count(0), 0u);
  EXPECT_EQ(host_.Extension().Standing_Registrations().size(), 5u);
}

TEST_F(ExtensionLibraryRemoval, ARemovedHookIsCalledNoMore) {
  Play();
  EXPECT_EQ(objects_seen, 1);
  EXPECT_EQ(purchases_seen, 1);
  Remove("NewRemoveObjectCreateHook", hook_id_);
  Remove("RemoveVehiclePurchaseMonHook", monitor_id_);
  Play();
  // Still 1 after the second Play: the removed handlers were not called again.
  EXPECT_EQ(objects_seen, 1);
  EXPECT_EQ(purchases_seen, 1);
  EXPECT_TRUE(host_.Extension().Standing_Registrations().empty());
  EXPECT_TRUE(StandIn().call_log.Unexpected_Calls().empty());
  EXPECT_EQ(StandIn().call_log.Count("NewRemoveObjectCreateHook"), 1u);
  EXPECT_EQ(StandIn().call_log.Count("RemoveVehiclePurchaseMonHook"), 1u);
}

// One refused removal. The id is named by kind rather than by value, because the real ids exist
// only once SetUp has registered the handlers.
struct RefusedRemoval {
  const char* label;
  const char* entry_point;
  enum Id { UNKNOWN_ID, HOOK_ID, MONITOR_ID } id;
  bool twice;  // the id went back through this entry point once already
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a case instead of
// its raw bytes.
void PrintTo(const RefusedRemoval& c, std::ostream* out) { *out << c.label; }

class ExtensionLibraryRefusedRemoval : public ExtensionLibraryRemoval,
                                       public testing::WithParamInterface<RefusedRemoval> {};

TEST_P(ExtensionLibraryRefusedRemoval, IsAnUnexpectedCallAndRemovesNothing) {
  const RefusedRemoval& c = GetParam();
  // The last value stands for an id that was never given, so it must differ from both ids SetUp
  // received.
  const uint32_t id = c.id == RefusedRemoval::HOOK_ID      ? hook_id_
                      : c.id == RefusedRemoval::MONITOR_ID ? monitor_id_
                                                           : 0x12345u;
  // This first removal is the valid one. It comes before the log is cleared, so that only the
  // refused call is left to count.
  if (c.twice) Remove(c.entry_point, id);
  StandIn().call_log.Clear();
  Remove(c.entry_point, id);
  // An assertion that stops the test, because the next check reads element 0.
  ASSERT_EQ(StandIn().call_log.Unexpected_Calls().size(), 1u);
  // A search from position 0 backwards can match only at the start, so this tests for a prefix and
  // leaves the id's printed form open.
  EXPECT_EQ(StandIn().call_log.Unexpected_Calls()[0].rfind(
                std::string("extension entry point ") + c.entry_point + " with id ", 0),
            0u)
      << StandIn().call_log.Unexpected_Calls()[0];
  // Only what the first removal of the right kind took back is gone.
  EXPECT_EQ(host_.Extension().Standing_Registrations().size(), c.twice ? 1u : 2u);
  // Shows which handlers still stand. For HookTwice one registration is left, so objects stay at 0
  // and purchases reach 1; where nothing was removed, both reach 1.
  Play();
  EXPECT_EQ(objects_seen, c.twice && c.id == RefusedRemoval::HOOK_ID ? 0 : 1);
  EXPECT_EQ(purchases_seen, c.twice && c.id == RefusedRemoval::MONITOR_ID ? 0 : 1);
  // Drops the refused call this test provoked before TearDown unloads the host.
  StandIn().call_log.Clear();
}

// The last row gives a vehicle monitor's id to the character removal, so ids are checked per
// purchase kind and not just as monitors.
INSTANTIATE_TEST_SUITE_P(
    Ids, ExtensionLibraryRefusedRemoval,
    testing::Values(
        RefusedRemoval{"HookUnknownId", "NewRemoveObjectCreateHook", RefusedRemoval::UNKNOWN_ID,
                       false},
        RefusedRemoval{"HookGivenTheMonitorsId", "NewRemoveObjectCreateHook",
                       RefusedRemoval::MONITOR_ID, false},
        RefusedRemoval{"HookTwice", "NewRemoveObjectCreateHook", RefusedRemoval::HOOK_ID, true},
        RefusedRemoval{"MonitorUnknownId", "RemoveVehiclePurchaseMonHook",
                       RefusedRemoval::UNKNOWN_ID, false},
        RefusedRemoval{"MonitorGivenTheHooksId", "RemoveVehiclePurchaseMonHook",
                       RefusedRemoval::HOOK_ID, false},
        RefusedRemoval{"MonitorTwice", "RemoveVehiclePurchaseMonHook", RefusedRemoval::MONITOR_ID,
                       true},
        RefusedRemoval{"CharacterRemovalGivenTheVehicleMonitorsId",
                       "RemoveCharacterPurchaseMonHook", RefusedRemoval::MONITOR_ID, false}),
    [](const testing::TestParamInfo<RefusedRemoval>& info) {
      // Becomes part of the test's name, so labels must be unique and hold only letters, digits or
      // underscores.
      return std::string(info.param.label);
    });

}  // namespace
