// Host build detection at process attach and the bindings it fills, for every
// layout of the host image: each probe alone, several at once, none, and probe
// pages that cannot be read.
#include <cstring>

#include "host/address_book.h"
#include "simhost/stand_in_state.h"
#include "tests/support/probe_host_fixture.h"

namespace probe_host_fixture {
namespace {

using simhost::Probe;
constexpr Probe ABSENT = Probe::Absent;
constexpr Probe SIGNATURE = Probe::Signature;
constexpr Probe UNREADABLE = Probe::Unreadable;

struct DetectionCase {
  const char* name;
  simhost::HostImageLayout layout;
  int32_t build;
};

// The probes are tried in order and a later match wins. Probes 1 and 2 lie in
// one page, so an unreadable page hides both.
const DetectionCase DETECTION_CASES[] = {
    {"FirstProbeAlone", Layout(SIGNATURE, ABSENT, ABSENT), 0},
    {"SecondProbeAlone", Layout(ABSENT, SIGNATURE, ABSENT), 1},
    {"ThirdProbeAlone", Layout(ABSENT, ABSENT, SIGNATURE), 4},
    {"FirstAndThird", Layout(SIGNATURE, ABSENT, SIGNATURE), 4},
    {"FirstAndSecond", Layout(SIGNATURE, SIGNATURE, ABSENT), 1},
    {"AllThree", Layout(SIGNATURE, SIGNATURE, SIGNATURE), 4},
    {"NoProbe", Layout(ABSENT, ABSENT, ABSENT), 6},
    {"FirstPageUnreadable", Layout(UNREADABLE, ABSENT, ABSENT), 6},
    {"ThirdPageUnreadable", Layout(ABSENT, ABSENT, UNREADABLE), 6},
    {"FirstUnreadableThirdMatches", Layout(UNREADABLE, ABSENT, SIGNATURE), 4},
    {"FirstMatchesThirdUnreadable", Layout(SIGNATURE, ABSENT, UNREADABLE), 0},
    {"SharedPageUnreadableHidesFirst", Layout(SIGNATURE, UNREADABLE, ABSENT), 6},
    {"SharedPageUnreadableHidesSecond", Layout(UNREADABLE, SIGNATURE, ABSENT), 6},
};

// Every binding holds its address-book row for the build, or is empty; with
// placeholders_bound false, the placeholder rows are empty too (their code is
// not the signature).
void Expect_Bindings_Of_Build(const HostBindings& bindings, int32_t build,
                              bool placeholders_bound = true) {
#define SPINE_EXPECT_ROW(name, ...)                                                              \
  EXPECT_EQ(                                                                                     \
      Address(bindings.name),                                                                    \
      address_book::name.Kind(build) == AddressKind::KNOWN ||                                    \
              (placeholders_bound && address_book::name.Kind(build) == AddressKind::PLACEHOLDER) \
          ? address_book::name.by_build[build]                                                   \
          : HOST_ADDRESS_EMPTY)                                                                  \
      << #name << " for build " << build;
  STILLMARK_HOST_BINDINGS(SPINE_EXPECT_ROW)
#undef SPINE_EXPECT_ROW
}

int Bound_Count(const HostBindings& bindings) {
  int count = 0;
#define SPINE_COUNT_BOUND(name, ...) count += bindings.name != nullptr ? 1 : 0;
  STILLMARK_HOST_BINDINGS(SPINE_COUNT_BOUND)
#undef SPINE_COUNT_BOUND
  return count;
}

class Detection : public testing::Test, public testing::WithParamInterface<DetectionCase> {};

TEST_P(Detection, SelectsTheBuildOfTheLastMatchAndBindsItsRow) {
  simhost::Host host(Probe_Options(GetParam().layout));
  ASSERT_TRUE(host.Plugin().Loaded());
  const StillmarkInternals& internals = Internals(host);
  EXPECT_EQ(*internals.host_build, GetParam().build);
  Expect_Bindings_Of_Build(*internals.bindings, GetParam().build);

  const HostBindings& bound = *internals.bindings;
  switch (GetParam().build) {
    case 0:
    case 1:
      EXPECT_EQ(Bound_Count(bound), 16);
      break;
    case 4:
      // Only the memory operations.
      EXPECT_EQ(Bound_Count(bound), 4);
      EXPECT_NE(bound.Host_Alloc, nullptr);
      EXPECT_NE(bound.Host_Alloc_Array, nullptr);
      EXPECT_NE(bound.Host_Free, nullptr);
      EXPECT_NE(bound.Host_Free_Array, nullptr);
      break;
    default:
      EXPECT_EQ(Bound_Count(bound), 0);
  }
  // Detection only reads memory and stores addresses: no host call at attach.
  EXPECT_EQ(simhost::StandIn().call_log.Calls().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Detection, testing::ValuesIn(DETECTION_CASES),
                         [](const testing::TestParamInfo<DetectionCase>& info) {
                           return std::string(info.param.name);
                         });

// The rows known from the host executables themselves, written out here so
// that a slip in the address book fails.
struct KnownRow {
  int32_t build;
  uint32_t alloc;
  uint32_t free;
  uint32_t find_player_record;
};
const KnownRow KNOWN_ROWS[] = {
    {0, 0x672B70, 0x672C80, 0x4157E0},
    {1, 0x672410, 0x672520, 0x4157E0},
    {4, 0x7A783D, 0x7A7866, 0},
};

class KnownAddresses : public testing::Test, public testing::WithParamInterface<KnownRow> {};

TEST_P(KnownAddresses, MemoryAndPlayerLookUpAreTheHostsOwn) {
  const KnownRow& row = GetParam();
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(row.build)));
  const HostBindings& bound = *Internals(host).bindings;
  EXPECT_EQ(Address(bound.Host_Alloc), row.alloc);
  EXPECT_EQ(Address(bound.Host_Alloc_Array), row.alloc);
  EXPECT_EQ(Address(bound.Host_Free), row.free);
  EXPECT_EQ(Address(bound.Host_Free_Array), row.free);
  EXPECT_EQ(Address(bound.Find_Player_Record), row.find_player_record);
}

INSTANTIATE_TEST_SUITE_P(Builds, KnownAddresses, testing::ValuesIn(KNOWN_ROWS),
                         [](const testing::TestParamInfo<KnownRow>& info) {
                           return "Build" + std::to_string(info.param.build);
                         });

uint8_t* Probe_Bytes(size_t index) {
  return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(HOST_BUILD_PROBES[index].address));
}

class Rebinding : public testing::Test {};

TEST_F(Rebinding, EveryByteOfTheSignatureCounts) {
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(HOST_BUILD_NONE)));
  const StillmarkInternals& internals = Internals(host);
  ASSERT_EQ(*internals.host_build, HOST_BUILD_NONE);

  for (size_t wrong : {size_t{0}, size_t{9}, sizeof(HostBuildSignature) - 1}) {
    std::memcpy(Probe_Bytes(0), HostBuildSignature, sizeof(HostBuildSignature));
    Probe_Bytes(0)[wrong] ^= 0x01;
    internals.Bind_Host_Build();
    EXPECT_EQ(*internals.host_build, HOST_BUILD_NONE) << "byte " << wrong << " differs";
  }
  EXPECT_EQ(Bound_Count(*internals.bindings), 0);
}

TEST_F(Rebinding, ALaterRunProbesAgainAndANoMatchKeepsThePreviousBuild) {
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(0)));
  const StillmarkInternals& internals = Internals(host);
  ASSERT_EQ(*internals.host_build, 0);

  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(1));
  internals.Bind_Host_Build();
  EXPECT_EQ(*internals.host_build, 1);
  Expect_Bindings_Of_Build(*internals.bindings, 1);

  // No probe matches: the build stays 1 and its known addresses are bound
  // again, but the placeholders are looked at anew and their code is gone.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(HOST_BUILD_NONE));
  internals.Bind_Host_Build();
  EXPECT_EQ(*internals.host_build, 1);
  Expect_Bindings_Of_Build(*internals.bindings, 1, false);

  // Give build 1's functions back before the module unloads.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(1));
}

}  // namespace
}  // namespace probe_host_fixture
