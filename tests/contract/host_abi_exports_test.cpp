// The module driven by code built with the host's own compiler ABI: all eight
// exports with their exact conventions and argument lists (bool results read
// from AL alone), and the two registered handlers called the way the host
// calls them, extra arguments included. A wrong convention leaves the stack
// moved; a wrong argument order puts a record in the wrong place.
#ifdef STILLMARK_HOST_ABI_CALLERS

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "simhost/contract/host_records_model.h"
#include "simhost/process/platform_control.h"
#include "simhost/scripts/attached_scripts.h"
#include "simhost/stand_in_state.h"
#include "tests/contract/msvc/export_caller.h"
#include "tests/contract/msvc/script_caller.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace {

using simhost::Host;
using simhost::HostRecordsModel;
using simhost::StandIn;
using started_host_fixture::Activity_Words;
using started_host_fixture::Calls_Of;

// The Windows loader's own numbers for these two reasons, spelled out here because no Windows
// header is included.
constexpr uint32_t DLL_PROCESS_ATTACH = 1;
constexpr uint32_t DLL_THREAD_ATTACH = 2;
// What the host passes where the module reads nothing.
void* const UNREAD = reinterpret_cast<void*>(0x0BADF00D);

// Turns a 32-bit word from a call record back into a pointer, widening it to pointer size first.
void* Address(uint32_t word) { return reinterpret_cast<void*>(static_cast<uintptr_t>(word)); }

// Reads a pointer stored at a byte offset from an address given as a word. It is used to take the
// handler and its data out of a record the module registered, so that record must still be alive.
void* Word_At(uint32_t address, size_t offset) {
  void* word;
  std::memcpy(&word, static_cast<const uint8_t*>(Address(address)) + offset, sizeof(word));
  return word;
}

// Holds a host that is built but not started. A test either calls single exports on it or first
// runs Start_Through_The_Host_Compiler; TearDown unloads the module in both cases.
class HostCompilerExports : public testing::Test {
 protected:
  HostCompilerExports() : host_(probe_host_fixture::Probe_Options()) {
    internals_ = probe_host_fixture::Probe_Internals(host_);
  }

  // Uses a non-fatal check because GoogleTest's fatal ones cannot be used in a function that
  // returns a value. A missing export is reported by name and null is returned.
  void* Exported(const char* name) {
    void* address = host_.Plugin().Export(name);
    EXPECT_NE(address, nullptr) << name;
    return address;
  }

  // The framework's calls up to an accepted table, each checked for its
  // stack; the records' addresses must land where the module keeps them.
  void Start_Through_The_Host_Compiler() {
    // Starts at -1 so that a caller routine which never stores the stack difference fails the
    // first comparison with 0.
    int32_t shift = -1;
    HostRecordsModel& records = host_.Records();
    Host_Abi_Plugin_Load(Exported("Orvex_Plugin_Load"), host_.Extension_Module(),
                         records.host_config, records.host_session, UNREAD, records.plugin_info,
                         &shift);
    EXPECT_EQ(shift, 0);
    // Each argument is looked for in its own place, so two arguments swapped on the way in would
    // be noticed even with the stack balanced.
    EXPECT_EQ(*internals_->extension_module, host_.Extension_Module());
    EXPECT_EQ(static_cast<void*>(*internals_->host_config), records.host_config);
    EXPECT_EQ(static_cast<void*>(*internals_->host_session), records.host_session);
    EXPECT_EQ(HostRecordsModel::Read_String(records.plugin_info,
                                            simhost::offsets::PLUGIN_INFO_DISPLAY_NAME),
              "Stillmark");
    EXPECT_EQ(
        HostRecordsModel::Read_String(records.plugin_info, simhost::offsets::PLUGIN_INFO_VERSION),
        "1.0");

    EXPECT_EQ(Host_Abi_Check_Version(Exported("Orvex_Check_Version"), UNREAD, records.version_info,
                                     &shift),
              1);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(HostRecordsModel::Read_String(records.version_info,
                                            simhost::offsets::VERSION_INFO_FRAMEWORK_VERSION),
              "2.0.2");

    Host_Abi_Set_Request_Destroy_Func(Exported("Set_Request_Destroy_Func"),
                                      reinterpret_cast<void*>(&simhost::Request_Script_Destroy),
                                      &shift);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(reinterpret_cast<void*>(*internals_->request_destroy_func),
              reinterpret_cast<void*>(&simhost::Request_Script_Destroy));

    // The export is given the address of the variable that points to the table, yet what the
    // module must keep is the address of the table itself, as the last check here shows.
    EXPECT_EQ(Host_Abi_Set_Script_Commands(Exported("Set_Script_Commands"),
                                           host_.Table().Pointer_Variable(), &shift),
              1);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(static_cast<void*>(*internals_->commands), host_.Table().Bytes());
  }

  // GoogleTest runs this even when a fatal check ended the test early, so the host is unloaded and
  // checked after a failure too.
  void TearDown() override {
    host_.Unload();
    clean_host_fixture::Expect_Clean_Host();
  }

  // Must stay declared before the host: members are built in this order and destroyed in reverse,
  // so the directory and its settings are there before the host exists and until after it is gone.
  scratch_fixture::ServerDirectory directory_{"[General]\nwait_time=10\n"};
  Host host_;
  const StillmarkInternals* internals_ = nullptr;
};

TEST_F(HostCompilerExports, DllMainIsStdcallAndAnswersEveryReason) {
  int32_t shift = -1;
  void* module = host_.Plugin().Handle();
  std::vector<const void*>& disabled = StandIn().platform.thread_notifications_disabled;
  disabled.clear();
  EXPECT_EQ(Host_Abi_Dll_Main(Exported("DllMain"), module, DLL_PROCESS_ATTACH, nullptr, &shift), 1);
  EXPECT_EQ(shift, 0);
  EXPECT_EQ(disabled, std::vector<const void*>{module});
  EXPECT_EQ(Host_Abi_Dll_Main(Exported("DllMain"), module, DLL_THREAD_ATTACH, UNREAD, &shift), 1);
  EXPECT_EQ(shift, 0);
  // The list was not cleared between the calls, so it still holds the one entry from process
  // attach and thread attach added none.
  EXPECT_EQ(disabled.size(), 1u);
}

TEST_F(HostCompilerExports, ARefusedTableReadsFalseFromAL) {
  // A separate table with the right size and a version one too low, so the fixture's own table
  // plays no part in the refusal.
  simhost::CommandTableModel refused(816, 173);
  int32_t shift = -1;
  EXPECT_EQ(Host_Abi_Set_Script_Commands(Exported("Set_Script_Commands"),
                                         refused.Pointer_Variable(), &shift),
            0);
  EXPECT_EQ(shift, 0);
  EXPECT_TRUE(StandIn().platform.looked_up.empty());
  // No hook may be registered with the extension library for a refused table.
  EXPECT_TRUE(host_.Extension().Calls().empty());
}

TEST_F(HostCompilerExports, AWholeSessionInTheHostsConventions) {
  Start_Through_The_Host_Compiler();
  EXPECT_EQ(StandIn().platform.looked_up.size(), 115u);
  // The temporary file must exist while the session runs; the check after the unload expects it to
  // be gone.
  EXPECT_TRUE(std::filesystem::exists("data/TEMPstillmark.ini"));
  int32_t shift = -1;

  void* script = Host_Abi_Create_Script(Exported("Create_Script"), "Veld_Stillmark", &shift);
  EXPECT_EQ(shift, 0);
  ASSERT_NE(script, nullptr);
  // Slot 0 holds the destructor. In the Microsoft ABI it takes a flag whose lowest bit asks for
  // the object's memory to be released as well, so 1 destroys and frees the script.
  const uint32_t delete_flag = 1;
  Host_Abi_Call_Script_Slot(script, 0, &delete_flag, &shift);
  EXPECT_EQ(shift, 0);

  // The object-create hook: the handler and data word as the host reads them
  // from the kept record.
  const std::vector<vorn::Call> hooks = host_.Extension().Calls_To("NewAddObjectCreateHook");
  // Fatal, because the record's address is read from the first entry below.
  ASSERT_EQ(hooks.size(), 1u);
  StandIn().world.Add_Player(1, "Kestrel", 0);
  HostObject soldier = StandIn().world.Add_Soldier(1);
  // Clears out what adding the player and the soldier may have logged, so the count below belongs
  // to the handler.
  StandIn().call_log.Clear();
  Host_Abi_Object_Created(Word_At(hooks[0].words[0], 0), Word_At(hooks[0].words[0], 4), soldier,
                          &shift);
  EXPECT_EQ(shift, 0);
  const std::vector<simhost::HostCall> attached = Calls_Of("Attach_Object_Script");
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_EQ(attached[0].words[0], simhost::Word(soldier));
  // The script is attached by name with an empty second text.
  EXPECT_EQ(attached[0].texts, (std::vector<std::string>{"Veld_Stillmark", ""}));

  // Each purchase monitor with the five arguments the host passes.
  for (const char* monitor :
       {"AddVehiclePurchaseMonHook", "AddCharacterPurchaseMonHook", "AddPowerupPurchaseMonHook"}) {
    const std::vector<vorn::Call> kept = host_.Extension().Calls_To(monitor);
    ASSERT_EQ(kept.size(), 1u) << monitor;
    // Cleared on each round, so that exactly one message is expected from each monitor and not a
    // growing total.
    StandIn().call_log.Clear();
    // The first kept word is the handler and the second its data, which the host hands back as the
    // last argument.
    Host_Abi_Purchase(Address(kept[0].words[0]), Address(simhost::PURCHASE_FIRST_WORD), soldier,
                      1000, "Mk2_Hauler", static_cast<const char*>(Address(kept[0].words[1])),
                      &shift);
    EXPECT_EQ(shift, 0) << monitor;
    ASSERT_EQ(Calls_Of("Send_Object_Custom").size(), 1u) << monitor;
    // All three monitors must report the same activity, 1232, for the buyer.
    EXPECT_EQ(Calls_Of("Send_Object_Custom")[0].words, Activity_Words(soldier, 1232)) << monitor;
  }

  StandIn().call_log.Clear();
  // The text is kept in a named variable because the export receives a bare pointer into it, which
  // must stay valid for the whole call. Its units are 16 bits wide, matching the argument's type.
  const std::u16string message = u"on my way";
  Host_Abi_Chat_Hook(Exported("Orvex_Chat_Hook"), 1, 2,
                     reinterpret_cast<const uint16_t*>(message.c_str()), -1, &shift);
  EXPECT_EQ(shift, 0);
  ASSERT_EQ(Calls_Of("Send_Object_Custom").size(), 1u);
  // The chat message is reported for player 1's soldier, with 3444 where a purchase has 1232.
  EXPECT_EQ(Calls_Of("Send_Object_Custom")[0].words, Activity_Words(soldier, 3444));

  // The host destroys its scripts at the end of the game, then unloads.
  simhost::StandIn().attached_scripts.Destroy_All();
  Host_Abi_Plugin_Unload(Exported("Orvex_Plugin_Unload"), &shift);
  EXPECT_EQ(shift, 0);
  EXPECT_FALSE(std::filesystem::exists("data/TEMPstillmark.ini"));
  // By now the script made through Create_Script, the attached one and whatever the module
  // allocated for its hooks must all have been freed.
  EXPECT_EQ(simhost::StandIn().heap.Live_Count(), 0u);
}

}  // namespace

#endif  // STILLMARK_HOST_ABI_CALLERS
