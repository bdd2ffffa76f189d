// The host's heap as the plug-in sees it through Host_Alloc and Host_Free, made
// strict: a header and guard bytes around every block, fresh blocks filled with
// a pattern, double and foreign frees caught, live blocks listed, and a chosen
// allocation made to fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

constexpr uint8_t FRESH_BLOCK_PATTERN = 0xA5;

struct HeapBlock {
  const void* address;
  uint32_t size;
  uint64_t serial;  // 1 for the first block since the last reset
};

class CheckingHeap {
 public:
  CheckingHeap() = default;
  CheckingHeap(const CheckingHeap&) = delete;
  CheckingHeap& operator=(const CheckingHeap&) = delete;

  // A block for the plug-in (through the bound Host_Alloc), or one the host
  // makes for its own records, which is never counted as the plug-in's.
  void* Allocate(uint32_t size, bool host_owned = false);
  void Release(void* block);

  // Forget every block and every record; blocks still live are dropped.
  void Reset();

  // Make the plug-in's nth allocation from now (1 = the next one) yield no
  // block; 0 = never. The host's own blocks never fail and are not counted.
  void Fail_Allocation(uint64_t nth);
  // Make the plug-in's nth allocation from now and every one after it yield no
  // block (until the next reset); 0 = never.
  void Fail_Allocations_From(uint64_t nth);

  // True when the address is a live block of this heap.
  bool Is_Live(const void* block) const;
  // Size of a live block; 0 for anything else.
  uint32_t Size_Of(const void* block) const;

  // The plug-in's live blocks (host-owned ones are left out).
  std::vector<HeapBlock> Live_Blocks() const;
  size_t Live_Count() const;
  uint64_t Allocations() const { return allocations_; }
  // The plug-in's allocations alone, refused ones included.
  uint64_t Plugin_Allocations() const { return plugin_allocations_; }
  uint64_t Releases() const { return releases_; }
  uint64_t Failed_Allocations() const { return failed_; }

  // Double frees, foreign frees and overwritten guards, as readable lines.
  const std::vector<std::string>& Errors() const { return errors_; }

  // One line per live plug-in block: "block #<serial> of <size> bytes at
  // <address>, starts <its first four bytes>".
  std::vector<std::string> Leak_Lines() const;
  // One line per live block (the host's own too) whose guard bytes were overwritten.
  std::vector<std::string> Overwritten_Guards() const;
  // Both of the above, each line ended by a newline and a block's line
  // led by "leak: "; the empty text when the
  // plug-in has no live block and every guard is intact.
  std::string Leak_Report() const;

 private:
  // What the heap knows of a block, kept in front of its leading guard.
  // Right in front of the leading guard. The size is kept twice, the second
  // time inverted and last, so an underrun that reaches past the guard is
  // reported instead of trusted.
  struct Header {
    uint32_t serial_low;
    uint32_t serial_high;
    uint32_t size;
    uint32_t host_owned;
    uint32_t inverted_size;
  };
  // Every address this heap has handed out since the last reset, live or
  // released, in an open-addressed table: the heap never reads memory in front
  // of an address it has not handed out, so a foreign free stays harmless.
  enum class State : uint8_t { Empty, Live, Released };
  struct Slot {
    const void* address;
    State state;
  };
  Slot* Find_Slot(const void* block);
  const Slot* Find_Slot(const void* block) const;
  void Grow_Table();
  static const Header& Header_Of(const void* block);
  static bool Guards_Intact(const void* block);
  // The live blocks (host-owned ones as well) in address order.
  std::vector<const void*> Live_Addresses() const;
  std::vector<Slot> slots_;  // a power of two long, at most half in use
  size_t used_slots_ = 0;
  size_t live_count_ = 0;
  std::vector<std::string> errors_;
  uint64_t allocations_ = 0;
  uint64_t plugin_allocations_ = 0;
  uint64_t fail_from_ = 0;  // counts down to the first refused one; then refuses every one
  bool failing_from_ = false;
  uint64_t releases_ = 0;
  uint64_t failed_ = 0;
  uint64_t fail_at_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace simhost
