// The framework's entry points: DllMain for every reason, the state the
// exports keep, and the host records they fill byte for byte.
#include <cstring>
#include <string>

#include "simhost/contract/host_records_model.h"
#include "simhost/stand_in_state.h"
#include "tests/support/probe_host_fixture.h"

namespace probe_host_fixture {
namespace {

using simhost::HostRecordsModel;
using simhost::StandIn;

// The parameter is the reason passed to DllMain; 1, process attach, is left to the Lifecycle
// tests.
class DllMainReasons : public testing::Test, public testing::WithParamInterface<uint32_t> {};

// Process detach, thread attach, thread detach and a reason no loader sends.
TEST_P(DllMainReasons, DoNothingAndReturnTrue) {
  // The host begins with an image of no known build, so loading the module leaves it unbound and
  // any later binding can be put down to the call under test.
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(HOST_BUILD_NONE)));
  const StillmarkInternals& internals = Internals(host);
  // A build appears: a DllMain that binds for this reason would find it.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(0));
  // Empties what loading the module may have recorded, so that an entry found later comes from the
  // call below.
  StandIn().platform.thread_notifications_disabled.clear();

  auto dll_main = host.Plugin().Export_As<simhost::DllMain_Fn>("DllMain");
  EXPECT_EQ(dll_main(host.Plugin().Handle(), GetParam(), nullptr), 1);
  EXPECT_EQ(*internals.host_build, HOST_BUILD_NONE);
  // A null Host_Alloc beside the unchanged build number shows that the bindings were not filled in
  // either.
  EXPECT_EQ(internals.bindings->Host_Alloc, nullptr);
  EXPECT_TRUE(StandIn().platform.thread_notifications_disabled.empty());
  EXPECT_EQ(StandIn().heap.Allocations(), 0u);
  EXPECT_EQ(StandIn().call_log.Calls().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(OtherThanAttach, DllMainReasons, testing::Values(0u, 2u, 3u, 0x100u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                           return "Reason" + std::to_string(info.param);
                         });

class Lifecycle : public testing::Test {};

TEST_F(Lifecycle, ProcessAttachSwitchesOffThreadNotificationsAndBindsOnce) {
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(HOST_BUILD_NONE)));
  const StillmarkInternals& internals = Internals(host);
  auto dll_main = host.Plugin().Export_As<simhost::DllMain_Fn>("DllMain");
  void* own = host.Plugin().Handle();
  // A reference, not a copy: it shows the entries as the calls add them.
  std::vector<const void*>& disabled = StandIn().platform.thread_notifications_disabled;

  // The image changes to build 1 only after the module was loaded against no build, so the attach
  // below is the first one able to recognise it.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(1));
  disabled.clear();
  EXPECT_EQ(dll_main(own, 1, nullptr), 1);
  EXPECT_EQ(disabled, std::vector<const void*>{own});
  EXPECT_EQ(*internals.host_build, 1);

  // Determined once: a second attach does not probe again.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(0));
  EXPECT_EQ(dll_main(own, 1, nullptr), 1);
  EXPECT_EQ(*internals.host_build, 1);
  // The list was cleared once, before the first attach, so 2 means that each attach switches the
  // notifications off, though the build is determined just once.
  EXPECT_EQ(disabled.size(), 2u);
  EXPECT_EQ(StandIn().heap.Allocations(), 0u);
  // Puts back the image of build 1, the build the module has settled on, before the host is torn
  // down.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(1));
}

TEST_F(Lifecycle, PluginLoadKeepsItsFirstThreeArgumentsInOrder) {
  simhost::Host host(Probe_Options());
  const StillmarkInternals& internals = Internals(host);
  simhost::HostRecordsModel& records = host.Records();
  // An arbitrary value that differs from the other arguments is enough, since the test only checks
  // where it is stored.
  void* const extension = reinterpret_cast<void*>(0x10C00000);
  // An unreadable fourth argument: the module must not look at it.
  host.Plugin().Export_As<simhost::Orvex_Plugin_Load_Fn>("Orvex_Plugin_Load")(
      extension, records.host_config, records.host_session, reinterpret_cast<void*>(4),
      records.plugin_info);
  EXPECT_EQ(*internals.extension_module, extension);
  EXPECT_EQ(Address(*internals.host_config), Address(records.host_config));
  EXPECT_EQ(Address(*internals.host_session), Address(records.host_session));
}

// These two exist for their addresses; nothing in the test calls them.
void HOST_CDECL First_Destroy(void*) {}
void HOST_CDECL Second_Destroy(void*) {}

TEST_F(Lifecycle, TheDestroyCallbackIsReplacedAndMayBeNull) {
  simhost::Host host(Probe_Options());
  const StillmarkInternals& internals = Internals(host);
  auto set =
      host.Plugin().Export_As<simhost::Set_Request_Destroy_Func_Fn>("Set_Request_Destroy_Func");
  EXPECT_EQ(*internals.request_destroy_func, nullptr);
  set(&First_Destroy);
  EXPECT_EQ(Address(*internals.request_destroy_func), Address(&First_Destroy));
  set(&Second_Destroy);
  EXPECT_EQ(Address(*internals.request_destroy_func), Address(&Second_Destroy));
  set(nullptr);
  EXPECT_EQ(*internals.request_destroy_func, nullptr);
  // Replacing or clearing the callback must not call into the host.
  EXPECT_EQ(StandIn().call_log.Calls().size(), 0u);
}

// The byte ranges of a record the module may write; every other byte keeps
// the host's pattern.
struct Range {
  // Half-open: begin belongs to the range and end does not, so {8, 32} covers bytes 8 to 31.
  size_t begin;
  size_t end;
};

// Lists the offsets of the changed bytes, each followed by a space, so that a failure names them.
// With {8, 32} written, changes at 7, 10 and 33 give "7 33 "; an empty text means that nothing
// outside the ranges changed.
std::string Changed_Bytes_Outside(const uint8_t* record, size_t size,
                                  std::initializer_list<Range> written) {
  std::string changed;
  for (size_t i = 0; i < size; ++i) {
    bool inside = false;
    for (const Range& range : written) inside = inside || (i >= range.begin && i < range.end);
    if (!inside && record[i] != simhost::RECORD_PATTERN) changed += std::to_string(i) + " ";
  }
  return changed;
}

// Copies the word out, so the offset need not be aligned for a direct read.
uint32_t Word_At(const uint8_t* record, size_t offset) {
  uint32_t word;
  std::memcpy(&word, record + offset, 4);
  return word;
}

// A host string's text, length and capacity start 4 bytes into it; its first
// word is the host's.
TEST_F(Lifecycle, PluginLoadWritesTheTwoTextsAndNothingElse) {
  simhost::Host host;
  host.Plugin_Load();
  const uint8_t* info = host.Records().plugin_info;
  // The strings start at 4 and 36. In each, the text lies at +4, the length at +20 and the
  // capacity at +24. Nine characters and a terminator fit the 16 bytes of text held in place,
  // hence the capacity of 15.
  EXPECT_EQ(HostRecordsModel::Read_String(info, 4), "Stillmark");
  EXPECT_EQ(HostRecordsModel::Read_String(info, 36), "1.0");
  EXPECT_EQ(Word_At(info, 4 + 20), 9u);
  EXPECT_EQ(Word_At(info, 4 + 24), 15u);
  EXPECT_EQ(Word_At(info, 36 + 20), 3u);
  EXPECT_EQ(Word_At(info, 36 + 24), 15u);
  // Held in place with their terminators: the host reads them as C texts too.
  EXPECT_STREQ(reinterpret_cast<const char*>(info + 4 + 4), "Stillmark");
  EXPECT_STREQ(reinterpret_cast<const char*>(info + 36 + 4), "1.0");
  // For the string at 4 the text starts at 8 and the capacity ends at 32; for the one at 36 the
  // same sums give 40 and 64. The first word of each string, at 4 and 36, is outside the ranges
  // and must keep the pattern.
  EXPECT_EQ(Changed_Bytes_Outside(info, sizeof(host.Records().plugin_info), {{8, 32}, {40, 64}}),
            "");
  EXPECT_EQ(Changed_Bytes_Outside(host.Records().host_config, 150, {}), "");
}

TEST_F(Lifecycle, PluginLoadReturnsTheHostsLongDefaultNameThroughHostFree) {
  simhost::Host host;
  uint8_t* info = host.Records().plugin_info;
  // At 33 characters this text is too long for the 15 held in place, so the record holds a pointer
  // to a heap block where a short text would be.
  HostRecordsModel::Write_String(info, 4, "plug-in without a name of its own");
  const void* default_name =
      reinterpret_cast<const void*>(static_cast<uintptr_t>(Word_At(info, 4 + 4)));
  // Confirms that the word really is the address of a live block; without that, the check after
  // the load would prove nothing.
  ASSERT_TRUE(StandIn().heap.Is_Live(default_name));

  host.Plugin_Load();
  EXPECT_FALSE(StandIn().heap.Is_Live(default_name));
  ASSERT_EQ(StandIn().call_log.Count("Host_Free"), 1u);
  // The last host call must be the release, with the old text's address as its one argument.
  EXPECT_EQ(StandIn().call_log.Calls().back().words, std::vector<uint32_t>{Address(default_name)});
  EXPECT_EQ(HostRecordsModel::Read_String(info, 4), "Stillmark");
}

class CheckVersion : public testing::Test, public testing::WithParamInterface<uint32_t> {};

TEST_P(CheckVersion, AnswersTrueAndWritesOnlyTheVersionAndTheFlag) {
  simhost::Host host;
  uint8_t* info = host.Records().version_info;
  auto check = host.Plugin().Export_As<simhost::Orvex_Check_Version_Fn>("Orvex_Check_Version");
  EXPECT_TRUE(check(reinterpret_cast<void*>(static_cast<uintptr_t>(GetParam())), info));
  EXPECT_EQ(HostRecordsModel::Read_String(info, 64), "2.0.2");
  EXPECT_EQ(Word_At(info, 64 + 20), 5u);
  EXPECT_EQ(Word_At(info, 64 + 24), 15u);
  EXPECT_STREQ(reinterpret_cast<const char*>(info + 64 + 4), "2.0.2");
  EXPECT_EQ(info[92], 0);
  // The string at 64 has its text from 68 and its capacity up to 92, and the flag is the single
  // byte at 92. The writable range is therefore {68, 93}, and the string's first word at 64 stays
  // the host's.
  EXPECT_EQ(Changed_Bytes_Outside(info, sizeof(host.Records().version_info), {{68, 93}}), "");
  EXPECT_EQ(StandIn().heap.Allocations(), 0u);
}

// The first argument is never read: null, unreadable and arbitrary values.
INSTANTIATE_TEST_SUITE_P(FirstArguments, CheckVersion,
                         testing::Values(0u, 1u, 0x0BADF00Du, 0xFFFFFFFFu),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                           return "Argument" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace probe_host_fixture
