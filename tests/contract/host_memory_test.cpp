// The host's memory operations as the module reaches them: binding on the
// first allocation, releases that never bind, nothing called through an empty
// binding, the text operations' blocks and the module's own new and delete.
#include <clocale>
#include <cstring>
#include <string>

#include "simhost/stand_in_state.h"
#include "tests/support/probe_host_fixture.h"

namespace probe_host_fixture {
namespace {

using simhost::CheckingHeap;
using simhost::StandIn;

using Allocator = void* (*)(uint32_t size);

// Both allocators are function pointers held as fields of StillmarkInternals, so `allocate` points
// to a field. A call first picks the field from a live table with `internals.*allocate` and then
// calls what it holds, which lets one constant case list serve a host that is created later.
struct AllocatorCase {
  const char* name;
  Allocator StillmarkInternals::*allocate;
};
const AllocatorCase ALLOCATORS[] = {
    {"Host_Alloc", &StillmarkInternals::Host_Alloc},
    {"Host_Alloc_Array", &StillmarkInternals::Host_Alloc_Array},
};

class FirstAllocation : public testing::Test, public testing::WithParamInterface<AllocatorCase> {};

TEST_P(FirstAllocation, BindsTheHostBuildWhenUnbound) {
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(HOST_BUILD_NONE)));
  const StillmarkInternals& internals = Internals(host);
  ASSERT_EQ(*internals.host_build, HOST_BUILD_NONE);

  // The host's code appears only now, after attach found nothing.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(1));
  // Nothing here calls Bind_Host_Build, so the allocation itself must probe the image and move the
  // build from none to 1.
  void* block = (internals.*GetParam().allocate)(24);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(*internals.host_build, 1);
  // An allocation also fills the release binding; 0x672520 is the address KNOWN_ROWS lists for
  // build 1. Without it the block could not be given back.
  EXPECT_EQ(Address(internals.bindings->Host_Free), 0x672520u);
  EXPECT_EQ(StandIn().heap.Size_Of(block), 24u);
  // The array form is also expected under "Host_Alloc", because both allocator bindings hold the
  // same address in KNOWN_ROWS. The single release below fits array blocks for the same reason.
  EXPECT_EQ(StandIn().call_log.Count("Host_Alloc"), 1u);
  internals.Host_Free(block);
  EXPECT_FALSE(StandIn().heap.Is_Live(block));
}

TEST_P(FirstAllocation, YieldsNoBlockWhileNoBuildIsFound) {
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(HOST_BUILD_NONE)));
  const StillmarkInternals& internals = Internals(host);
  EXPECT_EQ((internals.*GetParam().allocate)(16), nullptr);
  EXPECT_EQ(*internals.host_build, HOST_BUILD_NONE);
  // A count of zero shows that the null came from having no function to call, not from a host
  // allocation that failed.
  EXPECT_EQ(StandIn().heap.Allocations(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Allocators, FirstAllocation, testing::ValuesIn(ALLOCATORS),
                         [](const testing::TestParamInfo<AllocatorCase>& info) {
                           return std::string(info.param.name);
                         });

class HostMemory : public testing::Test {};

TEST_F(HostMemory, AttachAfterABindingAllocationDoesNotBindAgain) {
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(HOST_BUILD_NONE)));
  const StillmarkInternals& internals = Internals(host);
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(0));
  // The allocation binds build 0, and its block is released at once so that none is left over when
  // the image changes.
  internals.Host_Free(internals.Host_Alloc(8));
  ASSERT_EQ(*internals.host_build, 0);

  // With the layout of build 4 in place, a second probe would be visible: the build would become 4
  // and Host_Alloc would move to 0x7A783D.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(4));
  auto dll_main = host.Plugin().Export_As<simhost::DllMain_Fn>("DllMain");
  // Reason 1 is DLL_PROCESS_ATTACH, so this repeats the attach on a module that is already bound.
  EXPECT_EQ(dll_main(host.Plugin().Handle(), 1, nullptr), 1);
  EXPECT_EQ(*internals.host_build, 0);
  EXPECT_EQ(Address(internals.bindings->Host_Alloc), 0x672B70u);
  // The bindings still hold build 0's addresses, so its functions must be back in the image before
  // the host goes out of scope.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(0));
}

TEST_F(HostMemory, ReleasingNeverBindsAndCallsNothingWhileUnbound) {
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(HOST_BUILD_NONE)));
  const StillmarkInternals& internals = Internals(host);
  // Build 0 can be found from here on, so a build that stays none means the releases did not
  // probe, not that they probed in vain.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(0));

  // The block is taken straight from the heap, since the module's own allocator would bind.
  // Passing it to both releases is no double release, as neither call reaches the heap; the test
  // gives it back itself at the end.
  void* block = StandIn().heap.Allocate(8, /*host_owned=*/true);
  internals.Host_Free(block);
  internals.Host_Free_Array(block);
  internals.Host_Free(nullptr);
  EXPECT_EQ(*internals.host_build, HOST_BUILD_NONE);
  EXPECT_EQ(internals.bindings->Host_Free, nullptr);
  EXPECT_TRUE(StandIn().heap.Is_Live(block));
  EXPECT_EQ(StandIn().call_log.Calls().size(), 0u);
  StandIn().heap.Release(block);
}

TEST_F(HostMemory, TextOperationsGetNoBlockWhileUnbound) {
  simhost::Host host(Probe_Options(simhost::Layout_For_Build(HOST_BUILD_NONE)));
  const StillmarkInternals& internals = Internals(host);
  const uint16_t wide[] = {'O', 'r', 0};
  EXPECT_EQ(internals.Duplicate_Host_Text("Orrin"), nullptr);
  EXPECT_EQ(internals.Narrow_Host_Text(wide), nullptr);
  // Null input gives null here only because no block can be had; once bound, the same call returns
  // a two-byte block (see NARROWS).
  EXPECT_EQ(internals.Narrow_Host_Text(nullptr), nullptr);
  EXPECT_EQ(StandIn().heap.Allocations(), 0u);
}

// A text block as the heap holds it: its size and whether a NUL lies within.
struct TextBlock {
  uint32_t size;
  bool terminated;
  std::string text;
};

// The search for the NUL is limited to the size the heap reports, and the text is copied only if
// one was found, so an unterminated block is never read past its end. A null block comes back as
// unterminated, which fails the caller's check instead of crashing.
TextBlock Inspect(const char* block) {
  TextBlock seen{StandIn().heap.Size_Of(block), false, ""};
  if (block == nullptr) return seen;
  const void* nul = std::memchr(block, '\0', seen.size);
  seen.terminated = nul != nullptr;
  if (seen.terminated) seen.text = block;
  return seen;
}

struct DuplicateCase {
  const char* text;
  uint32_t block_size;
};
const DuplicateCase DUPLICATES[] = {{"", 1}, {"ab", 3}, {"Kestrel", 8}};

TEST_F(HostMemory, DuplicateTakesLengthPlusOneBytes) {
  simhost::Host host(Probe_Options());
  const StillmarkInternals& internals = Internals(host);
  for (const DuplicateCase& c : DUPLICATES) {
    char* copy = internals.Duplicate_Host_Text(c.text);
    const TextBlock seen = Inspect(copy);
    EXPECT_EQ(seen.size, c.block_size) << '"' << c.text << '"';
    EXPECT_TRUE(seen.terminated);
    EXPECT_EQ(seen.text, c.text);
    EXPECT_NE(copy, c.text);
    internals.Host_Free_Array(copy);
  }
}

const uint16_t WIDE_EMPTY[] = {0};
const uint16_t WIDE_TWO_LETTERS[] = {'a', 'b', 0};
const uint16_t WIDE_NAME[] = {'D', 'u', 'n', 'm', 'o', 'o', 'r', 0};

struct NarrowCase {
  const char* name;
  const uint16_t* wide;
  uint32_t block_size;
  const char* text;
};
// Sizes are units plus one for the NUL, so the seven letters of "Dunmoor" need 8. Null is kept
// apart from the empty text: 2 bytes against 1.
const NarrowCase NARROWS[] = {
    {"null", nullptr, 2, ""},
    {"empty", WIDE_EMPTY, 1, ""},
    {"two letters", WIDE_TWO_LETTERS, 3, "ab"},
    {"map name", WIDE_NAME, 8, "Dunmoor"},
};

TEST_F(HostMemory, NarrowTakesUnitsPlusOneBytesAndTwoForNull) {
  simhost::Host host(Probe_Options());
  const StillmarkInternals& internals = Internals(host);
  for (const NarrowCase& c : NARROWS) {
    char* narrow = internals.Narrow_Host_Text(c.wide);
    const TextBlock seen = Inspect(narrow);
    EXPECT_EQ(seen.size, c.block_size) << c.name;
    EXPECT_TRUE(seen.terminated) << c.name;
    EXPECT_EQ(seen.text, c.text) << c.name;
    // `seen.text` stops at the first NUL, so the second byte needs its own check. The size
    // condition keeps that read inside the block.
    if (c.wide == nullptr && seen.size == 2) {
      EXPECT_EQ(narrow[1], '\0');
    }
    internals.Host_Free_Array(narrow);
  }
}

// Units the locale cannot convert, and units that convert to more bytes than
// their share of the block: the text still ends within its block.
const uint16_t WIDE_UNCONVERTIBLE[] = {'a', 0x4E2D, 'b', 0};
const uint16_t WIDE_LONE_SURROGATE[] = {0xD800, 'k', 0};
// In UTF-8 each of these letters takes three bytes, so the two need six, while the block has only
// 2 + 1 = 3.
const uint16_t WIDE_WIDE_LETTERS[] = {0x3042, 0x3042, 0};
// The wide letter fills the block; the plain letters after it must not run on.
const uint16_t WIDE_LETTER_THEN_PLAIN[] = {0x3042, 'a', 'b', 0};

// `units` leaves out the closing zero. The text itself is not compared, because what a unit
// converts to depends on the locale.
void Expect_Terminated_Within_Block(const StillmarkInternals& internals, const uint16_t* wide,
                                    uint32_t units) {
  char* narrow = internals.Narrow_Host_Text(wide);
  const TextBlock seen = Inspect(narrow);
  EXPECT_EQ(seen.size, units + 1);
  EXPECT_TRUE(seen.terminated);
  internals.Host_Free_Array(narrow);
}

TEST_F(HostMemory, UnconvertibleUnitsStillGiveATextWithinItsBlock) {
  simhost::Host host(Probe_Options());
  const StillmarkInternals& internals = Internals(host);
  Expect_Terminated_Within_Block(internals, WIDE_UNCONVERTIBLE, 3);
  Expect_Terminated_Within_Block(internals, WIDE_LONE_SURROGATE, 2);
  char* narrow = internals.Narrow_Host_Text(WIDE_UNCONVERTIBLE);
  ASSERT_NE(narrow, nullptr);
  // What was converted before the failing unit is kept; nothing is asserted about the bytes after
  // it.
  EXPECT_EQ(narrow[0], 'a');
  internals.Host_Free_Array(narrow);
}

TEST_F(HostMemory, MultibyteLocaleNeverWritesPastTheBlock) {
  // A locale in which one unit becomes several bytes.
  const char* locales[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8", ".932", "Japanese_Japan.932"};
  const char* chosen = nullptr;
  for (const char* locale : locales) {
    // A null result means the locale is not installed and leaves the current one unchanged, so
    // skipping needs no restore. The first that succeeds stays in effect for the conversions
    // below.
    if (std::setlocale(LC_CTYPE, locale) != nullptr) {
      chosen = locale;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no multibyte locale here";
  {
    simhost::Host host(Probe_Options());
    Expect_Terminated_Within_Block(Internals(host), WIDE_WIDE_LETTERS, 2);
    Expect_Terminated_Within_Block(Internals(host), WIDE_LETTER_THEN_PLAIN, 3);
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow, after
  // the inner scope has ended the host.
  std::setlocale(LC_CTYPE, "C");
}

class ModuleAllocation : public testing::Test {};

TEST_F(ModuleAllocation, NewAndDeleteFormsUseTheHostHeap) {
  simhost::Host host(Probe_Options());
  const StillmarkInternals& internals = Internals(host);
  CheckingHeap& heap = StandIn().heap;

  struct Form {
    const char* name;
    void* block;
    uint32_t size;
    void (*release)(void*);
  };
  // All four blocks are allocated while this list is initialised, before any release, hence the
  // count of 4 below. The array sizes are exact multiples of the 12-byte object, 5 * 12 = 60 and 3
  // * 12 = 36, with no room for a stored element count.
  const Form forms[] = {
      {"new", internals.New_Object(), 12, internals.Delete_Object},
      {"new[]", internals.New_Array(5), 60, internals.Delete_Array},
      {"new(nothrow)", internals.New_Nothrow_Object(), 12, internals.Delete_Object},
      {"new(nothrow)[]", internals.New_Nothrow_Array(3), 36, internals.Delete_Array},
  };
  EXPECT_EQ(StandIn().call_log.Count("Host_Alloc"), 4u);
  for (const Form& form : forms) {
    EXPECT_TRUE(heap.Is_Live(form.block)) << form.name;
    EXPECT_EQ(heap.Size_Of(form.block), form.size) << form.name;
    form.release(form.block);
    EXPECT_FALSE(heap.Is_Live(form.block)) << form.name;
  }
  EXPECT_EQ(StandIn().call_log.Count("Host_Free"), 4u);
}

TEST_F(ModuleAllocation, AnEmptyBlockSkipsTheConstruction) {
  simhost::Host host(Probe_Options());
  const StillmarkInternals& internals = Internals(host);
  void* (*const single[])() = {internals.New_Object, internals.New_Nothrow_Object};
  void* (*const arrays[])(uint32_t) = {internals.New_Array, internals.New_Nothrow_Array};
  for (auto make : single) {
    // One failure is armed before each call. The plain forms must return null as the nothrow ones
    // do, instead of throwing, and must not construct an object at a null address.
    StandIn().heap.Fail_Allocation(1);
    EXPECT_EQ(make(), nullptr);
  }
  for (auto make : arrays) {
    StandIn().heap.Fail_Allocation(1);
    EXPECT_EQ(make(4), nullptr);
  }
  // Four failures for four calls show that each null came from the heap refusing a block.
  EXPECT_EQ(StandIn().heap.Failed_Allocations(), 4u);
}

TEST_F(ModuleAllocation, TheStandardLibrarysBlocksComeFromTheHostHeap) {
  simhost::Host host(Probe_Options());
  const StillmarkInternals& internals = Internals(host);
  const uint64_t before = StandIn().heap.Allocations();
  // Forty characters are too many for the usual in-object string buffer, so a block is needed: 40
  // plus the NUL gives the 41 checked below. The one release shows that the string is gone when
  // the call returns.
  internals.Make_Standard_String(40);
  EXPECT_EQ(StandIn().heap.Allocations() - before, 1u);
  // This must stop the test on failure, since the next line reads the first logged call and an
  // empty log has none.
  ASSERT_EQ(StandIn().call_log.Count("Host_Alloc"), 1u);
  EXPECT_EQ(StandIn().call_log.Calls()[0].words, std::vector<uint32_t>{41});
  EXPECT_EQ(StandIn().call_log.Count("Host_Free"), 1u);
}

}  // namespace
}  // namespace probe_host_fixture
