// The stand-in extension library seen from the host's side: what its entry
// points record, and how the host calls the handlers they keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "tests/support/clean_host_fixture.h"

namespace {

using simhost::Host;
using simhost::PurchaseKind;
using simhost::StandIn;
using simhost::Word;

using Add_Object_Create_Hook_Fn = uint32_t(HOST_CDECL*)(void* record);
using Add_Monitor_Fn = uint32_t(HOST_CDECL*)(void* handler, const char* data);
using Other_Entry_Point_Fn = uint32_t(HOST_CDECL*)();
using Other_Hook_Fn = uint32_t(HOST_CDECL*)(void* handler, uint32_t second);

struct ObjectCreated {
  void* data;
  void* object;
};
struct Purchased {
  void* first;
  void* buyer;
  int cost;
  std::string preset;
  std::string data;
};
std::vector<ObjectCreated> objects_created;
std::vector<Purchased> purchases;

void HOST_CDECL Record_Object_Created(void* data, void* object) {
  objects_created.push_back({data, object});
}

void HOST_CDECL Record_Purchase(void* first, void* buyer, int cost, const char* preset,
                                const char* data) {
  purchases.push_back({first, buyer, cost, preset, data});
}

template <typename Fn>
Fn Entry_Point(Host& host, const char* name) {
  return reinterpret_cast<Fn>(host.Extension().Export(name));
}

TEST(ExtensionLibrary, KeepsRegistrationsAndCallsThemWithTheHostsArguments) {
  objects_created.clear();
  purchases.clear();
  Host host;
  ASSERT_TRUE(host.Extension().Loaded());
  void* record[2] = {reinterpret_cast<void*>(&Record_Object_Created), nullptr};
  Entry_Point<Add_Object_Create_Hook_Fn>(host, "NewAddObjectCreateHook")(record);
  Entry_Point<Add_Monitor_Fn>(host, "AddCharacterPurchaseMonHook")(
      reinterpret_cast<void*>(&Record_Purchase), "1");
  EXPECT_EQ(StandIn().call_log.Names(),
            (std::vector<std::string>{"NewAddObjectCreateHook", "AddCharacterPurchaseMonHook"}));
  EXPECT_EQ(StandIn().call_log.Calls()[0].words[0], Word(record));

  // The host reads the record when the object appears, not when it was registered.
  record[1] = reinterpret_cast<void*>(0x77);
  void* const soldier = reinterpret_cast<void*>(0x100);
  host.Extension().Create_Object(soldier);
  ASSERT_EQ(objects_created.size(), 1u);
  EXPECT_EQ(objects_created[0].data, reinterpret_cast<void*>(0x77));
  EXPECT_EQ(objects_created[0].object, soldier);

  host.Extension().Purchase(PurchaseKind::CHARACTER, soldier, 650, "Orrin_Rifleman");
  host.Extension().Purchase(PurchaseKind::VEHICLE, soldier);
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(Word(purchases[0].first), simhost::PURCHASE_FIRST_WORD);
  EXPECT_EQ(purchases[0].buyer, soldier);
  EXPECT_EQ(purchases[0].cost, 650);
  EXPECT_EQ(purchases[0].preset, "Orrin_Rifleman");
  EXPECT_EQ(purchases[0].data, "1");
  clean_host_fixture::Unload_And_Expect_Clean(host);
}

TEST(ExtensionLibrary, AnyOtherEntryPointIsAnUnexpectedCall) {
  Host host;
  Entry_Point<Other_Entry_Point_Fn>(host, "RemoveKeyHook")();
  EXPECT_EQ(StandIn().call_log.Unexpected_Calls(),
            std::vector<std::string>{"extension entry point RemoveKeyHook"});
  EXPECT_EQ(host.Extension().Called_Names(), std::vector<std::string>{"RemoveKeyHook"});
  host.Unload();
  StandIn().call_log.Clear();  // the unexpected call was this test's own
}

// Registrations other than the object-create hook and the purchase monitors:
// chat arrives through the module's own export, and a purchase hook that is not
// a monitor is a different registration from the one the module makes.
TEST(ExtensionLibrary, AnyOtherRegistrationIsAnUnexpectedCall) {
  Host host;
  void* const handler = reinterpret_cast<void*>(&Record_Object_Created);
  for (const char* name : {"AddChatHook", "AddVehiclePurchaseHook", "AddPlayerLeaveHook"}) {
    Entry_Point<Other_Hook_Fn>(host, name)(handler, 0);
  }
  EXPECT_EQ(StandIn().call_log.Unexpected_Calls(),
            (std::vector<std::string>{"extension entry point AddChatHook",
                                      "extension entry point AddVehiclePurchaseHook",
                                      "extension entry point AddPlayerLeaveHook"}));
  EXPECT_EQ(host.Extension().Calls_To("AddChatHook").size(), 1u);
  host.Unload();
  StandIn().call_log.Clear();  // the unexpected calls were this test's own
}

TEST(ExtensionLibrary, EachHostStartsWithNothingRecorded) {
  {
    Host first;
    Entry_Point<Add_Monitor_Fn>(first, "AddVehiclePurchaseMonHook")(nullptr, "0");
    EXPECT_EQ(first.Extension().Calls().size(), 1u);
  }
  Host second;
  EXPECT_TRUE(second.Extension().Calls().empty());
  second.Extension().Purchase(PurchaseKind::VEHICLE, nullptr);
  clean_host_fixture::Unload_And_Expect_Clean(second);
}

}  // namespace
