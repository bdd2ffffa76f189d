// A script's life on an object: attached, detached, destroyed on request, and
// everything it owns returned to the host in order.
#include "simhost/stand_in_state.h"
#include "tests/support/script_fixture.h"

namespace script_fixture {
namespace {

using simhost::StandIn;

constexpr uint32_t SOLDIER = 0x100;

// A destroy callback that only notes what it was asked, like a host that
// destroys scripts later.
std::vector<void*> destroy_requests;
void HOST_CDECL Note_Destroy_Request(void* script) { destroy_requests.push_back(script); }

class ScriptLifecycle : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // The list lives outside the fixture, so requests from an earlier test would otherwise still
    // be in it.
    destroy_requests.clear();
  }
};

TEST_F(ScriptLifecycle, TheOwnerIsSetByAttachingAndClearedByDetaching) {
  host_.Set_Destroy_Callback(nullptr);
  void* script = scripts_.Create("Veld_Stillmark");
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(scripts_.Owner_Object(script), nullptr);
  scripts_.Attach_To(script, Object(SOLDIER));
  EXPECT_EQ(scripts_.Owner_Object(script), Object(SOLDIER));
  // Creating and attaching may have logged calls; only those made by detaching should count below.
  StandIn().call_log.Clear();

  // Without a destroy callback detaching clears the owner and does nothing else.
  scripts_.Detach_From(script, Object(SOLDIER));
  EXPECT_EQ(scripts_.Owner_Object(script), nullptr);
  EXPECT_EQ(StandIn().call_log.Names(), std::vector<std::string>{});
  EXPECT_TRUE(StandIn().heap.Is_Live(script));
  // Detaching left the block live, so the test has to give it back itself.
  scripts_.Destroy(script);
}

TEST_F(ScriptLifecycle, TheOwnerFieldReadsAndReplacesTheOwner) {
  void* script = scripts_.Create("Veld_AFK_Vehicle_Check");
  ASSERT_NE(script, nullptr);
  scripts_.Attach_To(script, Object(SOLDIER));
  void** field = scripts_.Owner_Field(script);
  // The slot returns an address inside the script's own block, not a copy of the owner, which is
  // why the write below changes what Owner_Object reports.
  EXPECT_EQ(static_cast<void*>(field),
            static_cast<uint8_t*>(script) + simhost::script_offsets::OWNER);
  EXPECT_EQ(*field, Object(SOLDIER));
  *field = Object(0x300);
  EXPECT_EQ(scripts_.Owner_Object(script), Object(0x300));
  scripts_.Destroy(script);
}

TEST_F(ScriptLifecycle, DetachingAsksTheHostToDestroyTheScript) {
  host_.Set_Destroy_Callback(&Note_Destroy_Request);
  void* script = scripts_.Create("Veld_Stillmark");
  ASSERT_NE(script, nullptr);
  scripts_.Attach_To(script, Object(SOLDIER));
  scripts_.Detach_From(script, Object(0x777));  // the argument is not read
  // Exactly one request, for this script. The callback only records it, so the script is still
  // live and its cleared owner can be read next.
  EXPECT_EQ(destroy_requests, std::vector<void*>{script});
  EXPECT_EQ(scripts_.Owner_Object(script), nullptr);
  scripts_.Destroy(script);
}

TEST_F(ScriptLifecycle, TheHostDestroysADetachedScriptAtOnce) {
  void* script = scripts_.Attach_New("Veld_AFK_Vehicle_Check", Object(SOLDIER), "Dunmoor,3");
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(scripts_.Owner_Object(script), Object(SOLDIER));
  EXPECT_EQ(Parameters_Of(script), (std::vector<std::string>{"Dunmoor", "3"}));
  StandIn().call_log.Clear();

  // No callback is set in this test, so the one already in place handles the request, and it
  // destroys the script before Detach_From returns. The pointer may only be compared after this,
  // not used.
  scripts_.Detach_From(script, Object(SOLDIER));

  EXPECT_FALSE(StandIn().heap.Is_Live(script));
  ASSERT_FALSE(StandIn().call_log.Calls().empty());
  EXPECT_EQ(StandIn().call_log.Calls().front().name, "Request_Script_Destroy");
  // The script's own block is the last thing returned, after everything it owned.
  EXPECT_EQ(StandIn().call_log.Calls().back().words.at(0), Word_Of(script));
  EXPECT_EQ(Script_Blocks(), 0u);
}

// The destructor returns the saved-variable records head first, the texts
// from the first up, the array, and with the delete flag the script itself.
TEST_F(ScriptLifecycle, DestructionReturnsEverythingInOrder) {
  void* script = scripts_.Create("Veld_Stillmark");
  ASSERT_NE(script, nullptr);
  uint32_t data[2] = {};
  ASSERT_TRUE(internals_->Add_Saved_Variable(script, &data[0], 4, 1));
  ASSERT_TRUE(internals_->Add_Saved_Variable(script, &data[1], 4, 2));
  scripts_.Parse_Parameters(script, "p,q,r");
  const auto first_variable =
      simhost::Script_Word(script, simhost::script_offsets::SAVED_VARIABLES);
  // The word at byte 12 of a saved-variable record links to the next record, so the second is
  // reached through the first.
  const auto second_variable =
      Field_At<uint32_t>(reinterpret_cast<const void*>(static_cast<uintptr_t>(first_variable)), 12);
  const auto params_word = simhost::Script_Word(script, simhost::script_offsets::PARAMS);
  const auto* params = reinterpret_cast<char* const*>(static_cast<uintptr_t>(params_word));
  // The addresses are collected before Destroy because the records and the array cannot be read
  // once released. Seven blocks are expected: two records, three texts, the array and the script.
  const std::vector<uint32_t> expected = {
      first_variable,     second_variable, Word_Of(params[0]), Word_Of(params[1]),
      Word_Of(params[2]), params_word,     Word_Of(script)};
  StandIn().call_log.Clear();

  scripts_.Destroy(script);

  std::vector<uint32_t> released;
  for (const auto& call : StandIn().call_log.Calls()) {
    // Any call other than a release ends the test here, so the comparison below covers the whole
    // log.
    ASSERT_EQ(call.name, "Host_Free");
    released.push_back(call.words.at(0));
  }
  EXPECT_EQ(released, expected);
  EXPECT_EQ(data[0], 0u) << "the variables' own bytes are not the script's";
}

TEST_F(ScriptLifecycle, AFreshScriptReturnsOnlyItself) {
  void* script = scripts_.Create("Veld_AFK_Vehicle_Check");
  ASSERT_NE(script, nullptr);
  StandIn().call_log.Clear();
  scripts_.Destroy(script);
  // With no parameters and no saved variables there is no array, text or record to release, which
  // leaves one call.
  ASSERT_EQ(StandIn().call_log.Names(), std::vector<std::string>{"Host_Free"});
  EXPECT_EQ(StandIn().call_log.Calls()[0].words.at(0), Word_Of(script));
}

// Scripts destroyed, module unloaded: not one of its blocks is left (checked
// by the fixture after the unload). Events on the way change nothing.
TEST_F(ScriptLifecycle, NothingOutlivesTheScriptsAndTheModule) {
  // An unregistered name yields null and leaves nothing to clean up.
  EXPECT_EQ(scripts_.Attach_New("Veld_Nothing", Object(SOLDIER)), nullptr);
  std::vector<void*> created;
  for (int i = 0; i < 3; ++i) {
    created.push_back(scripts_.Attach_New("Veld_AFK_Vehicle_Check", Object(SOLDIER), "Kestrel,"));
    ASSERT_NE(created.back(), nullptr);
  }
  // This one is built step by step and by a lower-case name, so both ways of making a script are
  // covered.
  created.push_back(scripts_.Create("veld_stillmark"));
  ASSERT_NE(created.back(), nullptr);
  scripts_.Parse_Parameters(created.back(), "Orrin,Kestrel");
  scripts_.Attach_To(created.back(), Object(SOLDIER));
  StandIn().call_log.Clear();
  for (void* script : created) {
    scripts_.Custom_Event(script, Object(SOLDIER), 0x5EED, 1, Object(SOLDIER));
    scripts_.Timer_Expired(script, Object(SOLDIER), 9);
  }
  // Neither event may reach the host, for either kind of script.
  EXPECT_EQ(StandIn().call_log.Names(), std::vector<std::string>{});
  for (void* script : created) scripts_.Detach_From(script, Object(SOLDIER));
  // Three scripts from the loop and one made by hand give four requests.
  EXPECT_EQ(StandIn().call_log.Count("Request_Script_Destroy"), created.size());
}

}  // namespace
}  // namespace script_fixture
