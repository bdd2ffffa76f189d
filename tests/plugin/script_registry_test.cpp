// The script registry: Create_Script's name matching, what a new script looks
// like, and the factory list from static initialisation to finalisation.
#include "simhost/stand_in_state.h"
#include "tests/support/script_fixture.h"

#ifdef STILLMARK_HOST_ABI_CALLERS
#include "tests/contract/msvc/script_caller.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/probe_host_fixture.h"
#endif

namespace script_fixture {
namespace {

using simhost::StandIn;
namespace offsets = simhost::script_offsets;

constexpr uint32_t DETECTOR_SIZE = 104;
constexpr uint32_t VEHICLE_CHECK_SIZE = 28;

struct NameCase {
  const char* name;
  const char* registered;  // the script it creates, or null for none
};

using ScriptRegistry = ScriptTest;

TEST_F(ScriptRegistry, NamesMatchWithoutRegardToTheCaseOfAsciiLetters) {
  const NameCase cases[] = {
      {"Veld_Stillmark", "Veld_Stillmark"},
      {"veld_stillmark", "Veld_Stillmark"},
      {"VELD_STILLMARK", "Veld_Stillmark"},
      {"vElD_sTiLlMaRk", "Veld_Stillmark"},
      {"Veld_AFK_Vehicle_Check", "Veld_AFK_Vehicle_Check"},
      {"veld_afk_vehicle_check", "Veld_AFK_Vehicle_Check"},
      {nullptr, nullptr},
      {"", nullptr},
      {"Veld_Stillmark ", nullptr},  // padded
      {" Veld_Stillmark", nullptr},
      {"Veld_Still", nullptr},  // a leading part
      {"Veld", nullptr},
      {"Veld_Stillmarks", nullptr},
      {"Veld\x7FStillmark", nullptr},  // DEL is '_' with bit 5 set, and no letter
      {"Veld_Stillmark\n", nullptr},
      {"Veld_AFK", nullptr},
  };
  for (const NameCase& name_case : cases) {
    SCOPED_TRACE(::testing::PrintToString(name_case.name ? name_case.name : "(null)"));
    StandIn().call_log.Clear();
    void* script = scripts_.Create(name_case.name);
    if (name_case.registered == nullptr) {
      EXPECT_EQ(script, nullptr);
      EXPECT_EQ(StandIn().call_log.Names(), std::vector<std::string>{}) << "nothing allocated";
      continue;
    }
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(scripts_.Script_Name(script), name_case.registered);
    EXPECT_EQ(StandIn().heap.Size_Of(script), std::string(name_case.registered) == "Veld_Stillmark"
                                                  ? DETECTOR_SIZE
                                                  : VEHICLE_CHECK_SIZE);
    scripts_.Destroy(script);
  }
}

TEST_F(ScriptRegistry, ANewScriptHasNoOwnerNoParametersAndNoSavedVariables) {
  for (const char* name : {"Veld_Stillmark", "Veld_AFK_Vehicle_Check"}) {
    SCOPED_TRACE(name);
    StandIn().call_log.Clear();
    void* script = scripts_.Create(name);
    ASSERT_NE(script, nullptr);
    // One block of the script's size and nothing else.
    ASSERT_EQ(StandIn().call_log.Names(), std::vector<std::string>{"Host_Alloc"});
    EXPECT_EQ(StandIn().call_log.Calls()[0].words.at(0), StandIn().heap.Size_Of(script));
    EXPECT_NE(simhost::Script_Word(script, offsets::SLOT_TABLE), 0u);
    EXPECT_EQ(simhost::Script_Word(script, offsets::RESERVED), 0u);
    EXPECT_EQ(simhost::Script_Word(script, offsets::OWNER), 0u);
    EXPECT_EQ(simhost::Script_Word(script, offsets::PARAM_COUNT), 0u);
    EXPECT_EQ(simhost::Script_Word(script, offsets::PARAMS), 0u);
    EXPECT_EQ(simhost::Script_Word(script, offsets::SAVED_VARIABLES), 0u);
    scripts_.Destroy(script);
  }
}

TEST_F(ScriptRegistry, ANewDetectorStartsWithEveryFieldClear) {
  void* script = scripts_.Create("Veld_Stillmark");
  ASSERT_NE(script, nullptr);
  const auto* bytes = static_cast<const uint8_t*>(script);
  // The counts, the flags, both positions at the origin (six floats of 0.0
  // from byte 48), the other readings 0 and every activity flag clear: not one
  // byte of the host's fresh-block pattern is left, so that a timer the host
  // delivers early reads nothing unset.
  for (size_t offset = 28; offset < DETECTOR_SIZE; ++offset) {
    EXPECT_EQ(bytes[offset], 0) << offset;
  }
  scripts_.Destroy(script);
}

TEST_F(ScriptRegistry, TwoCreationsAreTwoScriptsOfOneFactory) {
  void* first = scripts_.Create("Veld_Stillmark");
  void* second = scripts_.Create("veld_stillmark");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(Factory_Of(first), internals_->veld_stillmark_registrant);
  EXPECT_EQ(Factory_Of(second), internals_->veld_stillmark_registrant);
  // The name comes back as registered, as the registrant's own text.
  const uint32_t name = simhost::Call_Script_Slot(second, simhost::SLOT_GET_SCRIPT_NAME, {});
  EXPECT_EQ(name, Word_Of(Factory_Name(internals_->veld_stillmark_registrant)));
  EXPECT_EQ(scripts_.Script_Name(second), "Veld_Stillmark");
  scripts_.Destroy(first);
  scripts_.Destroy(second);
}

TEST_F(ScriptRegistry, NoBlockFromTheHostMeansNoScript) {
  StandIn().heap.Fail_Allocation(1);
  EXPECT_EQ(scripts_.Create("Veld_Stillmark"), nullptr);
  EXPECT_EQ(StandIn().call_log.Names(), std::vector<std::string>{"Host_Alloc"});
  EXPECT_EQ(Script_Blocks(), 0u);
  // The next creation works again.
  void* script = scripts_.Create("Veld_Stillmark");
  ASSERT_NE(script, nullptr);
  scripts_.Destroy(script);
}

#ifdef STILLMARK_HOST_ABI_CALLERS
TEST_F(ScriptRegistry, TheHostsCompilerCreatesAndDeletesAScript) {
  int32_t shift = 1;
  void* script =
      Host_Abi_Create_Script(host_.Plugin().Export("Create_Script"), "VELD_STILLMARK", &shift);
  EXPECT_EQ(shift, 0);
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(scripts_.Script_Name(script), "Veld_Stillmark");
  const uint32_t delete_flag[1] = {1};
  Host_Abi_Call_Script_Slot(script, simhost::SLOT_DELETING_DESTRUCTOR, delete_flag, &shift);
  EXPECT_EQ(shift, 0);
  EXPECT_FALSE(StandIn().heap.Is_Live(script));
}
#endif

std::vector<const ScriptFactory*> Factory_List(const StillmarkInternals& internals) {
  std::vector<const ScriptFactory*> list;
  for (const ScriptFactory* factory = *internals.factory_list; factory != nullptr;
       factory = Factory_Next(factory)) {
    list.push_back(factory);
    if (list.size() > 8) break;  // a cycle
  }
  return list;
}

TEST_F(ScriptRegistry, TheDetectorIsTriedFirst) {
  const auto list = Factory_List(*internals_);
  ASSERT_EQ(list,
            (std::vector<const ScriptFactory*>{internals_->veld_stillmark_registrant,
                                               internals_->veld_afk_vehicle_check_registrant}));
  EXPECT_STREQ(Factory_Name(list[0]), "Veld_Stillmark");
  EXPECT_STREQ(Factory_Name(list[1]), "Veld_AFK_Vehicle_Check");
  EXPECT_STREQ(Factory_Description(list[0]), "");
  EXPECT_STREQ(Factory_Description(list[1]), "");
}

// Static finalisation runs the registrants' destructors; here they run in place
// through the test build, in both orders, and the registrants are then made again.
TEST_F(ScriptRegistry, FinalisingTheFactoriesEmptiesTheList) {
  ScriptFactory* detector = internals_->veld_stillmark_registrant;
  ScriptFactory* vehicle = internals_->veld_afk_vehicle_check_registrant;
  struct Order {
    const char* what;
    ScriptFactory* first;
    ScriptFactory* second;
  };
  const Order orders[] = {
      {"as static finalisation does: the head first", detector, vehicle},
      {"the end of the list first", vehicle, detector},
  };
  for (const Order& order : orders) {
    SCOPED_TRACE(order.what);
    internals_->Finalise_Factory(order.first);
    EXPECT_EQ(Factory_List(*internals_), std::vector<const ScriptFactory*>{order.second});
    EXPECT_EQ(Factory_Name(order.first), nullptr);
    EXPECT_EQ(Factory_Description(order.first), nullptr);
    internals_->Finalise_Factory(order.second);
    EXPECT_EQ(Factory_List(*internals_), std::vector<const ScriptFactory*>{});
    EXPECT_EQ(Factory_Name(order.second), nullptr);
    EXPECT_EQ(Factory_Description(order.second), nullptr);
    EXPECT_EQ(scripts_.Create("Veld_Stillmark"), nullptr);
    EXPECT_EQ(scripts_.Create("Veld_AFK_Vehicle_Check"), nullptr);

    internals_->Restore_Factories();
    EXPECT_EQ(Factory_List(*internals_), (std::vector<const ScriptFactory*>{detector, vehicle}));
  }
}

// Unloading finalises the factories and a new load registers them again: the
// list is the same two, not four, and creation works.
TEST(ScriptRegistryReload, ANewLoadRegistersBothFactoriesOnce) {
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE("load " + std::to_string(load + 1));
    simhost::Host host(probe_host_fixture::Probe_Options());
    auto* internals = probe_host_fixture::Probe_Internals(host);
    ASSERT_NE(internals, nullptr);
    EXPECT_EQ(Factory_List(*internals).size(), 2u);
    simhost::ModuleScriptCaller scripts(host.Plugin());
    void* script = scripts.Create("Veld_AFK_Vehicle_Check");
    ASSERT_NE(script, nullptr);
    scripts.Destroy(script);
    clean_host_fixture::Unload_And_Expect_Clean(host);
  }
}

}  // namespace
}  // namespace script_fixture
