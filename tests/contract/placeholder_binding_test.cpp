// Placeholder rows of the address book bound only where the host's code at
// their address begins with the row's signature: with the signatures laid
// out every row of builds 0 and 1 is bound; with other code there, as on a
// real server, only the known addresses are; one binding's code replaced
// leaves out that binding alone; every byte of the signature counts; an
// unreadable placeholder address is no match and no fault. The stand-in's
// own account of the image (the load report's) agrees with the plug-in.
#include "host/address_book.h"
#include "simhost/contract/binding.h"
#include "simhost/contract/bound_functions.h"
#include "simhost/stand_in_state.h"
#include "tests/support/probe_host_fixture.h"

namespace probe_host_fixture {
namespace {

using simhost::ALL_BINDINGS;
using simhost::Binding;
using simhost::PlaceholderCode;

// A binding's pointer and the state the plug-in recorded for it, by row.
struct BoundRow {
  uint32_t address;
  BindingState state;
};

BoundRow Row_Of(const StillmarkInternals& internals, Binding binding) {
  switch (binding) {
#define PLACEHOLDER_ROW_CASE(name, ...) \
  case Binding::name:                   \
    return {Address(internals.bindings->name), internals.binding_states->name};
    STILLMARK_HOST_BINDINGS(PLACEHOLDER_ROW_CASE)
#undef PLACEHOLDER_ROW_CASE
  }
  return {0, BindingState::NO_ADDRESS};
}

simhost::HostImageLayout Layout_Of(int build, PlaceholderCode code) {
  simhost::HostImageLayout layout = simhost::Layout_For_Build(build);
  layout.placeholder_code = code;
  return layout;
}

// Every row as the plug-in bound it; `foreign` tells which placeholders hold
// other code. The stand-in's account of each row says the same.
void Expect_Rows(const StillmarkInternals& internals, int build,
                 const simhost::HostImageLayout& layout) {
  for (Binding binding : ALL_BINDINGS) {
    const BoundRow row = Row_Of(internals, binding);
    const AddressKind kind = simhost::Binding_Kind(binding, build);
    const uint32_t address = simhost::Binding_Address(binding, build);
    const bool bound = kind == AddressKind::KNOWN ||
                       (kind == AddressKind::PLACEHOLDER && !layout.Foreign(binding));
    const BindingState state = bound                       ? BindingState::BOUND
                               : kind == AddressKind::NONE ? BindingState::NO_ADDRESS
                                                           : BindingState::CODE_DIFFERS;
    const char* name = simhost::Binding_Name(binding);
    EXPECT_EQ(row.address, bound ? address : HOST_ADDRESS_EMPTY) << name << " build " << build;
    EXPECT_EQ(row.state, state) << name << " build " << build;
    const simhost::LaidOutBinding laid_out = simhost::Laid_Out_Binding(binding);
    EXPECT_EQ(laid_out.kind, kind) << name;
    EXPECT_EQ(laid_out.address, address) << name;
    EXPECT_EQ(laid_out.bound, bound) << name;
  }
}

struct CodeCase {
  const char* name;
  int build;
  PlaceholderCode code;
  int bound;  // rows bound
};

const CodeCase CODE_CASES[] = {
    {"Build0Signatures", 0, PlaceholderCode::Signature, 16},
    {"Build1Signatures", 1, PlaceholderCode::Signature, 16},
    // A real server's case: the memory operations and the player look-up.
    {"Build0ForeignCode", 0, PlaceholderCode::Foreign, 5},
    {"Build1ForeignCode", 1, PlaceholderCode::Foreign, 5},
    {"Build4Signatures", 4, PlaceholderCode::Signature, 4},
    {"Build4ForeignCode", 4, PlaceholderCode::Foreign, 4},
    // The functions moved away, no address file: as on a real server.
    {"Build0Moved", 0, PlaceholderCode::Moved, 5},
    {"Build1Moved", 1, PlaceholderCode::Moved, 5},
    {"Build4Moved", 4, PlaceholderCode::Moved, 4},
    {"NoBuild", HOST_BUILD_NONE, PlaceholderCode::Signature, 0},
};

class PlaceholderCodeTest : public testing::Test, public testing::WithParamInterface<CodeCase> {};

TEST_P(PlaceholderCodeTest, OnlyMatchingCodeIsBound) {
  const CodeCase& c = GetParam();
  const simhost::HostImageLayout layout = Layout_Of(c.build, c.code);
  simhost::Host host(Probe_Options(layout));
  const StillmarkInternals& internals = Internals(host);
  ASSERT_EQ(*internals.host_build, c.build);
  Expect_Rows(internals, c.build, layout);
  int bound = 0;
  for (Binding binding : ALL_BINDINGS) {
    bound += Row_Of(internals, binding).state == BindingState::BOUND ? 1 : 0;
  }
  EXPECT_EQ(bound, c.bound);
  // Binding only reads the host's code: no call at attach.
  EXPECT_EQ(simhost::StandIn().call_log.Calls().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlaceholderCodeTest, testing::ValuesIn(CODE_CASES),
                         [](const testing::TestParamInfo<CodeCase>& info) {
                           return std::string(info.param.name);
                         });

// Each placeholder's code replaced alone, in builds 0 and 1: that row alone
// is left out.
struct ForeignCase {
  Binding binding;
  int build;
};

void PrintTo(const ForeignCase& c, std::ostream* out) {
  *out << simhost::Binding_Name(c.binding) << " in build " << c.build;
}
void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.name; }

std::vector<ForeignCase> Foreign_Cases() {
  std::vector<ForeignCase> cases;
  for (int build : {0, 1}) {
    for (Binding binding : ALL_BINDINGS) {
      if (simhost::Is_Placeholder(binding)) cases.push_back({binding, build});
    }
  }
  return cases;
}

class OneForeignBinding : public testing::Test, public testing::WithParamInterface<ForeignCase> {};

TEST_P(OneForeignBinding, LeavesOutThatBindingAlone) {
  const ForeignCase& c = GetParam();
  simhost::HostImageLayout layout = simhost::Layout_For_Build(c.build);
  layout.foreign_bindings.set(static_cast<size_t>(c.binding));
  simhost::Host host(Probe_Options(layout));
  const StillmarkInternals& internals = Internals(host);
  Expect_Rows(internals, c.build, layout);
  EXPECT_EQ(Row_Of(internals, c.binding).state, BindingState::CODE_DIFFERS);
}

INSTANTIATE_TEST_SUITE_P(Rows, OneForeignBinding, testing::ValuesIn(Foreign_Cases()),
                         [](const testing::TestParamInfo<ForeignCase>& info) {
                           return std::string(simhost::Binding_Name(info.param.binding)) + "Build" +
                                  std::to_string(info.param.build);
                         });

uint8_t* Code_At(uint32_t address) {
  return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address));
}

class PlaceholderSignature : public testing::Test {};

TEST_F(PlaceholderSignature, IsTheShortJumpOverTheMarker) {
  const uint8_t expected[] = {0xEB, 0x06, 0x53, 0x54, 0x49, 0x4C, 0x4C, 0x4D};
  ASSERT_EQ(PLACEHOLDER_CODE.length, sizeof(expected));
  for (size_t i = 0; i < sizeof(expected); ++i) {
    EXPECT_EQ(PLACEHOLDER_CODE.bytes[i], expected[i]) << "byte " << i;
  }
  // The stand-in lays it out at the address, its own jmp right after it.
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(0)));
  const uint32_t address = address_book::Get_Game_Data.by_build[0];
  for (size_t i = 0; i < sizeof(expected); ++i) EXPECT_EQ(Code_At(address)[i], expected[i]);
  EXPECT_EQ(Code_At(address)[8], 0xE9);
}

TEST_F(PlaceholderSignature, EveryByteCounts) {
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(0)));
  const StillmarkInternals& internals = Internals(host);
  const uint32_t address = address_book::Team_Base_Of.by_build[0];
  for (size_t wrong = 0; wrong < PLACEHOLDER_CODE.length; ++wrong) {
    Code_At(address)[wrong] ^= 0x01;
    internals.Bind_Host_Build();
    EXPECT_EQ(internals.bindings->Team_Base_Of, nullptr) << "byte " << wrong << " differs";
    EXPECT_EQ(internals.binding_states->Team_Base_Of, BindingState::CODE_DIFFERS);
    // The rows beside it keep their binding.
    EXPECT_NE(internals.bindings->Find_Base_Building, nullptr);
    Code_At(address)[wrong] ^= 0x01;
  }
  internals.Bind_Host_Build();
  EXPECT_EQ(Address(internals.bindings->Team_Base_Of), address);
}

TEST_F(PlaceholderSignature, AnUnreadableAddressIsLeftOutWithoutAFault) {
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(1)));
  const StillmarkInternals& internals = Internals(host);
  simhost::Hide_Page_Of(address_book::Get_Game_Data.by_build[1]);
  internals.Bind_Host_Build();
  EXPECT_EQ(internals.bindings->Get_Game_Data, nullptr);
  EXPECT_EQ(internals.binding_states->Get_Game_Data, BindingState::CODE_DIFFERS);
  EXPECT_NE(internals.bindings->Team_Base_Of, nullptr);
  // Give the page back before the module unloads.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(1));
  internals.Bind_Host_Build();
}

// A redirect of a placeholder goes behind its signature, so the plug-in still
// binds it; a placeholder with other code has nothing to redirect.
TEST_F(PlaceholderSignature, ARedirectKeepsTheSignature) {
  simhost::HostImageLayout layout = simhost::Layout_For_Build(0);
  layout.foreign_bindings.set(static_cast<size_t>(Binding::Get_Game_Data));
  simhost::Host host(Probe_Options(layout));
  const StillmarkInternals& internals = Internals(host);
  const void* target = simhost::bound::Target_Of(Binding::Host_Console_Input);
  EXPECT_TRUE(simhost::Redirect_Binding(Binding::Host_Console_Input, target));
  EXPECT_FALSE(simhost::Redirect_Binding(Binding::Get_Game_Data, target));
  internals.Bind_Host_Build();
  EXPECT_NE(internals.bindings->Host_Console_Input, nullptr);
  EXPECT_EQ(internals.bindings->Get_Game_Data, nullptr);
}

}  // namespace
}  // namespace probe_host_fixture
