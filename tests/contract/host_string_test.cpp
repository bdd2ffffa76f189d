// Assigning texts to the host's 28-byte string object: in place up to 15
// characters, a host block of length + 1 beyond, replaced blocks returned, and
// the string left as it was when no block can be had.
#include <cstring>
#include <string>

#include "simhost/stand_in_state.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/probe_host_fixture.h"

namespace probe_host_fixture {
namespace {

using simhost::HostRecordsModel;
using simhost::StandIn;

// The offsets count from the string's own start, not from the guarded array: a 4-byte first word,
// then TEXT with 16 bytes for in-place characters or a pointer, then LENGTH at 4 + 16 = 20 and
// CAPACITY at 24, which makes 28.
constexpr size_t GUARD = 4;
constexpr size_t STRING_BYTES = 28;
constexpr size_t TEXT = 4;
constexpr size_t LENGTH = 20;
constexpr size_t CAPACITY = 24;

// One host string between guard bytes, all of it patterned, then made empty
// the host's way.
struct StringSlot {
  alignas(4) uint8_t bytes[GUARD + STRING_BYTES + GUARD];

  // The pattern must go in before the clear; afterwards it would overwrite the empty string's own
  // words.
  StringSlot() {
    std::memset(bytes, simhost::RECORD_PATTERN, sizeof(bytes));
    HostRecordsModel::Clear_String(bytes, GUARD);
  }
  HostString& String() { return *reinterpret_cast<HostString*>(bytes + GUARD); }
  uint32_t Word(size_t offset) const {
    uint32_t word;
    std::memcpy(&word, bytes + GUARD + offset, 4);
    return word;
  }
  // A pointer only while the text is in a host block; with a capacity of 15 the same four bytes
  // are characters.
  const char* Buffer() const {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(Word(TEXT)));
  }
  std::string Text() const { return HostRecordsModel::Read_String(bytes, GUARD); }
  // The bytes the string object leaves alone: its first word and the guards.
  bool Untouched_Outside() const {
    // Bytes 0 to 7 are the front guard and the first word; the second loop takes the rear guard,
    // bytes 32 to 35.
    for (size_t i = 0; i < GUARD + TEXT; ++i) {
      if (bytes[i] != simhost::RECORD_PATTERN) return false;
    }
    for (size_t i = GUARD + STRING_BYTES; i < sizeof(bytes); ++i) {
      if (bytes[i] != simhost::RECORD_PATTERN) return false;
    }
    return true;
  }
};

class HostStringAssignment : public testing::Test {
 protected:
  HostStringAssignment() : host_(Probe_Options()), internals_(Internals(host_)) {}
  void TearDown() override { clean_host_fixture::Unload_And_Expect_Clean(host_); }
  void Assign(StringSlot& slot, const std::string& text) {
    internals_.Assign_Host_String(slot.String(), text.c_str());
  }
  // Declared before internals_, since members are initialised in this order and internals_ is
  // obtained from host_.
  simhost::Host host_;
  const StillmarkInternals& internals_;
};

struct LengthCase {
  size_t length;
  bool in_place;
};
// 15 and 16 stand on either side of the change from in-place text to a host block.
const LengthCase LENGTHS[] = {{0, true}, {5, true}, {15, true}, {16, false}, {40, false}};

TEST_F(HostStringAssignment, HoldsUpToFifteenInPlaceAndLongerInAHostBlock) {
  for (const LengthCase& c : LENGTHS) {
    StringSlot slot;
    const std::string text(c.length, 'g');
    const uint64_t before = StandIn().heap.Allocations();
    Assign(slot, text);
    EXPECT_EQ(slot.Text(), text) << c.length;
    EXPECT_EQ(slot.Word(LENGTH), c.length);
    EXPECT_TRUE(slot.Untouched_Outside()) << c.length;
    if (c.in_place) {
      EXPECT_EQ(slot.Word(CAPACITY), 15u) << c.length;
      // With 15 characters the terminator is byte 23 of the array, the last one before the length
      // word at 24.
      EXPECT_EQ(slot.bytes[GUARD + TEXT + c.length], '\0') << c.length;
      EXPECT_EQ(StandIn().heap.Allocations(), before) << c.length;
    } else {
      EXPECT_GE(slot.Word(CAPACITY), c.length);
      // Asserted, so that the next line reads the terminator only from a block known to hold it:
      // 16 characters need 17 bytes.
      ASSERT_EQ(StandIn().heap.Size_Of(slot.Buffer()), c.length + 1) << c.length;
      EXPECT_EQ(slot.Buffer()[c.length], '\0');
      // StringSlot has no destructor, so the block has to be given back here, before the slot goes
      // out of scope.
      Assign(slot, "");
      EXPECT_EQ(slot.Word(CAPACITY), 15u);
    }
  }
}

TEST_F(HostStringAssignment, AReplacedBufferGoesBackThroughHostFree) {
  StringSlot slot;
  Assign(slot, std::string(20, 'k'));
  const char* first = slot.Buffer();
  Assign(slot, std::string(30, 'o'));
  const char* second = slot.Buffer();
  EXPECT_FALSE(StandIn().heap.Is_Live(first));
  EXPECT_TRUE(StandIn().heap.Is_Live(second));
  EXPECT_EQ(slot.Text(), std::string(30, 'o'));

  Assign(slot, "Orrin");
  EXPECT_FALSE(StandIn().heap.Is_Live(second));
  EXPECT_EQ(slot.Text(), "Orrin");
  EXPECT_EQ(slot.Word(CAPACITY), 15u);

  // Comparing the whole list checks order and number together: a block freed twice would add a
  // third entry.
  std::vector<uint32_t> freed;
  for (const simhost::HostCall& call : StandIn().call_log.Calls()) {
    if (call.name == "Host_Free") freed.push_back(call.words.at(0));
  }
  EXPECT_EQ(freed, (std::vector<uint32_t>{Address(first), Address(second)}));
  EXPECT_TRUE(slot.Untouched_Outside());
}

TEST_F(HostStringAssignment, NoBlockLeavesTheStringUnchanged) {
  StringSlot short_slot;
  Assign(short_slot, "Kestrel");
  StringSlot long_slot;
  Assign(long_slot, std::string(24, 'd'));

  for (StringSlot* slot : {&short_slot, &long_slot}) {
    uint8_t before[sizeof(slot->bytes)];
    std::memcpy(before, slot->bytes, sizeof(before));
    // Armed anew for each slot, because both assignments must meet a failure; the total of 2 below
    // confirms that they did.
    StandIn().heap.Fail_Allocation(1);
    Assign(*slot, std::string(50, 'x'));
    EXPECT_EQ(std::memcmp(before, slot->bytes, sizeof(before)), 0);
  }
  EXPECT_EQ(StandIn().heap.Failed_Allocations(), 2u);
  // The old block has to outlive a failed request, so a new one must be obtained before the old
  // one is freed.
  EXPECT_TRUE(StandIn().heap.Is_Live(long_slot.Buffer()));
  Assign(long_slot, "");
}

}  // namespace
}  // namespace probe_host_fixture
