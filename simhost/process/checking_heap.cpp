/*
 * Hands out malloc blocks wrapped in a header and guard bytes, and reports leaks, bad releases and
 * overwritten guards. An open-addressing table maps each block address to its state, so a pointer
 * can be judged without reading the memory behind it. Allocate adds or revives an entry, Release
 * marks it released, and the reports walk the live ones. Allocations made for the plug-in can be
 * refused on demand, and leak lists leave out the host's own blocks.
 */
#include "simhost/process/checking_heap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace simhost {

namespace {
constexpr size_t GUARD_BYTES = 16;
constexpr uint8_t GUARD_PATTERN = 0xFD;
// The header, padded so the block keeps malloc's alignment.
constexpr size_t HEADER_BYTES = 32;
// Must be a power of two, because probing masks with size - 1; doubling keeps it one.
constexpr size_t FIRST_TABLE_SLOTS = 64;

std::string Describe(const void* block) {
  char text[32];
  std::snprintf(text, sizeof(text), "%p", block);
  return text;
}

uint8_t* Raw_Of(const void* block) {
  return const_cast<uint8_t*>(static_cast<const uint8_t*>(block)) - GUARD_BYTES - HEADER_BYTES;
}

size_t Slot_Hash(const void* block) {
  // Blocks are 16-byte aligned apart from a foreign address; Fibonacci hashing
  // spreads the remaining bits.
  const auto key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block) >> 4);
  return static_cast<size_t>(key * 2654435761u);
}
}  // namespace

const CheckingHeap::Header& CheckingHeap::Header_Of(const void* block) {
  // The header ends right where the front guard begins: 20 of the 32 bytes are used, starting at
  // offset 12.
  static_assert(sizeof(Header) == 20 && sizeof(Header) <= HEADER_BYTES);
  return *reinterpret_cast<const Header*>(Raw_Of(block) + HEADER_BYTES - sizeof(Header));
}

const CheckingHeap::Slot* CheckingHeap::Find_Slot(const void* block) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  // Linear probing stops at the first empty slot. One always exists because Allocate keeps the
  // table at most half full.
  for (size_t at = Slot_Hash(block) & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.state == State::Empty) return nullptr;
    if (slot.address == block) return &slot;
  }
}

CheckingHeap::Slot* CheckingHeap::Find_Slot(const void* block) {
  return const_cast<Slot*>(static_cast<const CheckingHeap*>(this)->Find_Slot(block));
}

void CheckingHeap::Grow_Table() {
  std::vector<Slot> old(std::max(FIRST_TABLE_SLOTS, slots_.size() * 2),
                        Slot{nullptr, State::Empty});
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  // Released entries move along too; without them a second release of an old block would look like
  // a foreign one.
  for (const Slot& slot : old) {
    if (slot.state == State::Empty) continue;
    size_t at = Slot_Hash(slot.address) & mask;
    while (slots_[at].state != State::Empty) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

void* CheckingHeap::Allocate(uint32_t size, bool host_owned) {
  ++allocations_;
  if (!host_owned) {
    ++plugin_allocations_;
    // Counts down over plug-in allocations only. With 3 armed, two succeed and the third reaches 0
    // and is refused; 0 then means off, so the fourth succeeds.
    const bool refused_once = fail_at_ != 0 && --fail_at_ == 0;
    // The same countdown, but it latches: from the nth allocation on, every plug-in request is
    // refused until the fault is set again or the heap is reset.
    if (fail_from_ != 0 && --fail_from_ == 0) failing_from_ = true;
    if (refused_once || failing_from_) {
      ++failed_;
      return nullptr;
    }
  }
  // A request for 10 bytes takes 32 + 16 + 10 + 16 = 74, and the caller's block starts at offset
  // 48.
  auto* raw = static_cast<uint8_t*>(std::malloc(HEADER_BYTES + GUARD_BYTES + size + GUARD_BYTES));
  if (raw == nullptr) return nullptr;
  ++serial_;
  // The 64-bit serial is split into halves so that the header is five 32-bit words. The inverted
  // size lets Guards_Intact notice an overwritten size.
  const Header header{static_cast<uint32_t>(serial_), static_cast<uint32_t>(serial_ >> 32), size,
                      host_owned ? 1u : 0u, ~size};
  std::memset(raw, 0, HEADER_BYTES - sizeof(header));
  std::memcpy(raw + HEADER_BYTES - sizeof(header), &header, sizeof(header));
  std::memset(raw + HEADER_BYTES, GUARD_PATTERN, GUARD_BYTES);
  std::memset(raw + HEADER_BYTES + GUARD_BYTES, FRESH_BLOCK_PATTERN, size);
  std::memset(raw + HEADER_BYTES + GUARD_BYTES + size, GUARD_PATTERN, GUARD_BYTES);
  void* block = raw + HEADER_BYTES + GUARD_BYTES;
  // A released address that malloc hands out again becomes live again.
  if (Slot* slot = Find_Slot(block)) {
    slot->state = State::Live;
  } else {
    // With 64 slots the 32nd address still fits, since 32 * 2 is not above 64; the 33rd doubles
    // the table. An empty table grows here on first use.
    if ((used_slots_ + 1) * 2 > slots_.size()) Grow_Table();
    const size_t mask = slots_.size() - 1;
    size_t at = Slot_Hash(block) & mask;
    while (slots_[at].state != State::Empty) at = (at + 1) & mask;
    slots_[at] = Slot{block, State::Live};
    ++used_slots_;
  }
  ++live_count_;
  return block;
}

bool CheckingHeap::Guards_Intact(const void* block) {
  const uint8_t* raw = Raw_Of(block) + HEADER_BYTES;
  const Header& header = Header_Of(block);
  // The size is verified before it is used to find the rear guard; a damaged one would send the
  // reads below to an arbitrary place.
  if (header.inverted_size != ~header.size) return false;
  const uint32_t size = header.size;
  for (size_t i = 0; i < GUARD_BYTES; ++i) {
    if (raw[i] != GUARD_PATTERN) return false;
    if (raw[GUARD_BYTES + size + i] != GUARD_PATTERN) return false;
  }
  return true;
}

void CheckingHeap::Release(void* block) {
  if (block == nullptr) return;
  Slot* slot = Find_Slot(block);
  // A known address that is no longer live is a double free, an unknown one a foreign free. Either
  // is recorded and the memory is left alone.
  if (slot == nullptr || slot->state != State::Live) {
    errors_.push_back((slot != nullptr ? "double free of " : "foreign free of ") + Describe(block));
    return;
  }
  ++releases_;
  // Damage is recorded while the header can still be read, and the block is freed all the same.
  if (!Guards_Intact(block)) {
    errors_.push_back("guard bytes overwritten around " + Describe(block) + " (" +
                      std::to_string(Header_Of(block).size) + " bytes)");
  }
  std::free(Raw_Of(block));
  // The slot is kept rather than emptied: it identifies a later double free and keeps probe chains
  // through it unbroken.
  slot->state = State::Released;
  --live_count_;
}

std::vector<const void*> CheckingHeap::Live_Addresses() const {
  std::vector<const void*> live;
  live.reserve(live_count_);
  for (const Slot& slot : slots_) {
    if (slot.state == State::Live) live.push_back(slot.address);
  }
  // Sorting makes the result independent of the table's hash order.
  std::sort(live.begin(), live.end());
  return live;
}

// Frees live blocks of both owners, so pointers to them become invalid. Armed faults are cleared
// as well and have to be set again afterwards.
void CheckingHeap::Reset() {
  for (const Slot& slot : slots_) {
    if (slot.state == State::Live) std::free(Raw_Of(slot.address));
  }
  slots_.clear();
  used_slots_ = live_count_ = 0;
  errors_.clear();
  allocations_ = plugin_allocations_ = releases_ = failed_ = fail_at_ = fail_from_ = serial_ = 0;
  failing_from_ = false;
}

void CheckingHeap::Fail_Allocation(uint64_t nth) { fail_at_ = nth; }

// Counting starts at this call, not at the first allocation ever made; passing 0 turns the fault
// off, even once it has latched.
void CheckingHeap::Fail_Allocations_From(uint64_t nth) {
  fail_from_ = nth;
  failing_from_ = false;
}

bool CheckingHeap::Is_Live(const void* block) const {
  const Slot* slot = Find_Slot(block);
  return slot != nullptr && slot->state == State::Live;
}

// An address that is not live gives 0 without its header being read, as that memory may already be
// freed.
uint32_t CheckingHeap::Size_Of(const void* block) const {
  return Is_Live(block) ? Header_Of(block).size : 0;
}

std::vector<HeapBlock> CheckingHeap::Live_Blocks() const {
  std::vector<HeapBlock> blocks;
  for (const void* block : Live_Addresses()) {
    const Header& header = Header_Of(block);
    const uint64_t serial = (static_cast<uint64_t>(header.serial_high) << 32) | header.serial_low;
    // The host's own blocks are left out, so leak reports name only what the plug-in still holds.
    if (header.host_owned == 0) blocks.push_back(HeapBlock{block, header.size, serial});
  }
  return blocks;
}

// Differs from live_count_, which includes the host's blocks.
size_t CheckingHeap::Live_Count() const { return Live_Blocks().size(); }

std::vector<std::string> CheckingHeap::Leak_Lines() const {
  std::vector<std::string> lines;
  for (const HeapBlock& block : Live_Blocks()) {
    const auto* bytes = static_cast<const uint8_t*>(block.address);
    char line[160];
    // Shows the first four bytes as a hint to the content; a shorter block shows 00 for the bytes
    // it lacks.
    std::snprintf(line, sizeof(line), "block #%llu of %u bytes at %p, starts %02X %02X %02X %02X",
                  static_cast<unsigned long long>(block.serial), block.size, block.address,
                  block.size > 0 ? bytes[0] : 0, block.size > 1 ? bytes[1] : 0,
                  block.size > 2 ? bytes[2] : 0, block.size > 3 ? bytes[3] : 0);
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> CheckingHeap::Overwritten_Guards() const {
  std::vector<std::string> lines;
  // Goes through all live blocks, the host's included, unlike the leak lines.
  for (const void* block : Live_Addresses()) {
    if (!Guards_Intact(block)) lines.push_back("guard bytes overwritten around " + Describe(block));
  }
  return lines;
}

// Empty when nothing leaked and all guards hold. Release errors are kept in errors_ and are not
// part of this text.
std::string CheckingHeap::Leak_Report() const {
  std::string report;
  for (const std::string& line : Leak_Lines()) report += "leak: " + line + "\n";
  for (const std::string& line : Overwritten_Guards()) report += line + "\n";
  return report;
}

}  // namespace simhost
