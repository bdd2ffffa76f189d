// The stand-in host's checking heap, which every other test relies on to catch
// leaks and bad releases.
#include <gtest/gtest.h>

#include <cstring>

#include "simhost/stand_in_state.h"
#include "tests/support/clean_host_fixture.h"

namespace {

using simhost::CheckingHeap;
using simhost::StandIn;

class CheckingHeapTest : public testing::Test {
 protected:
  void SetUp() override { StandIn().heap.Reset(); }
  CheckingHeap& heap = StandIn().heap;
};

TEST_F(CheckingHeapTest, FreshBlocksArePatternedAndListedUntilReleased) {
  auto* block = static_cast<uint8_t*>(heap.Allocate(6));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(block[i], simhost::FRESH_BLOCK_PATTERN);
  EXPECT_EQ(heap.Size_Of(block), 6u);
  ASSERT_EQ(heap.Live_Count(), 1u);
  EXPECT_NE(heap.Leak_Report().find("6 bytes"), std::string::npos);
  heap.Release(block);
  EXPECT_EQ(heap.Live_Count(), 0u);
  EXPECT_EQ(heap.Leak_Report(), "");
  EXPECT_TRUE(heap.Errors().empty());
}

TEST_F(CheckingHeapTest, HostOwnedBlocksAreNotThePluginsLeaks) {
  void* block = heap.Allocate(10, /*host_owned=*/true);
  EXPECT_TRUE(heap.Is_Live(block));
  // Live yet not counted: Live_Count and the leak report leave out blocks the host owns.
  EXPECT_EQ(heap.Live_Count(), 0u);
  EXPECT_EQ(heap.Leak_Report(), "");
  heap.Release(block);
}

TEST_F(CheckingHeapTest, DoubleAndForeignReleasesAreRecorded) {
  clean_host_fixture::Expect_Heap_Broken_On_Purpose();
  void* block = heap.Allocate(4);
  heap.Release(block);
  heap.Release(block);
  // A stack address, which the heap never handed out.
  int foreign = 0;
  heap.Release(&foreign);
  ASSERT_EQ(heap.Errors().size(), 2u);
  EXPECT_EQ(heap.Errors()[0].rfind("double free", 0), 0u) << heap.Errors()[0];
  EXPECT_EQ(heap.Errors()[1].rfind("foreign free", 0), 0u) << heap.Errors()[1];
  // Only the first release counts; the two refused ones are errors.
  EXPECT_EQ(heap.Releases(), 1u);
}

// Both ends of both guards, and an underrun past the leading guard into the
// heap's own record of the block.
TEST_F(CheckingHeapTest, WritesJustOutsideABlockAreCaught) {
  // For an 8-byte block with 16-byte guards, -16 and -1 are the ends of the leading guard and 8
  // and 23 those of the trailing one; -17 falls just before the leading guard.
  for (int offset : {-1, -16, -17, 8, 23}) {
    auto* block = static_cast<uint8_t*>(heap.Allocate(8));
    block[offset] = 0;
    // The damage shows while the block is live, and again as an error when it is released.
    EXPECT_NE(heap.Leak_Report().find("guard bytes overwritten"), std::string::npos);
    heap.Release(block);
    ASSERT_EQ(heap.Errors().size(), 1u) << "offset " << offset;
    EXPECT_NE(heap.Errors()[0].find("guard bytes overwritten"), std::string::npos);
    // Clears the recorded error, so the next offset can again expect exactly one.
    heap.Reset();
  }
}

TEST_F(CheckingHeapTest, FailAllocationFailsExactlyTheNth) {
  heap.Fail_Allocation(3);
  void* blocks[5];
  // The calls after the third succeed again, so the failure happens once and does not last.
  for (void*& block : blocks) block = heap.Allocate(4);
  EXPECT_NE(blocks[0], nullptr);
  EXPECT_NE(blocks[1], nullptr);
  EXPECT_EQ(blocks[2], nullptr);
  EXPECT_NE(blocks[3], nullptr);
  EXPECT_NE(blocks[4], nullptr);
  EXPECT_EQ(heap.Failed_Allocations(), 1u);
  // Includes the null from the refused call, whose release must not be recorded as an error.
  for (void* block : blocks) heap.Release(block);
  EXPECT_TRUE(heap.Errors().empty());
}

}  // namespace
