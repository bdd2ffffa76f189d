/*
 * Hands out malloc blocks with a guard area on either side and keeps a table of the live ones,
 * keyed by the address the caller sees. Release checks a block against that table and its guards,
 * and notes a fault as text instead of stopping the run. Addresses already released are
 * remembered, to tell a double free from a foreign one. The reports read the same table, and Reset
 * empties it for the next run.
 */
#include "simhost/checking_heap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace simhost {

namespace {
constexpr size_t GUARD_BYTES = 16;
constexpr uint8_t GUARD_PATTERN = 0xFD;

std::string Describe(const void* block) {
  char text[32];
  std::snprintf(text, sizeof(text), "%p", block);
  return text;
}
}  // namespace

CheckingHeap& CheckingHeap::Instance() {
  static CheckingHeap heap;
  return heap;
}

void* CheckingHeap::Allocate(uint32_t size, bool host_owned) {
  ++allocations_;
  // A countdown to one refusal: after Fail_Allocation(3) two calls succeed, the third returns
  // null, and later calls succeed again because 0 means disarmed. Refused calls count in
  // allocations_ but get no serial.
  if (fail_at_ != 0 && --fail_at_ == 0) {
    ++failed_;
    return nullptr;
  }
  auto* raw = static_cast<uint8_t*>(std::malloc(GUARD_BYTES + size + GUARD_BYTES));
  if (raw == nullptr) return nullptr;
  std::memset(raw, GUARD_PATTERN, GUARD_BYTES);
  std::memset(raw + GUARD_BYTES, FRESH_BLOCK_PATTERN, size);
  std::memset(raw + GUARD_BYTES + size, GUARD_PATTERN, GUARD_BYTES);
  void* block = raw + GUARD_BYTES;
  live_[block] = Entry{raw, size, ++serial_, host_owned};
  // malloc may hand out a released address again; left in released_, it would be in both tables.
  released_.erase(block);
  return block;
}

bool CheckingHeap::Guards_Intact(const void* /*block*/, const Entry& entry) const {
  for (size_t i = 0; i < GUARD_BYTES; ++i) {
    if (entry.raw[i] != GUARD_PATTERN) return false;
    if (entry.raw[GUARD_BYTES + entry.size + i] != GUARD_PATTERN) return false;
  }
  return true;
}

void CheckingHeap::Release(void* block) {
  if (block == nullptr) return;
  auto found = live_.find(block);
  if (found == live_.end()) {
    errors_.push_back((released_.count(block) != 0 ? "double free of " : "foreign free of ") +
                      Describe(block));
    return;
  }
  ++releases_;
  // A block with damaged guards is reported and still released, so it does not show up as a leak
  // too.
  if (!Guards_Intact(block, found->second)) {
    errors_.push_back("guard bytes overwritten around " + Describe(block) + " (" +
                      std::to_string(found->second.size) + " bytes)");
  }
  std::free(found->second.raw);
  live_.erase(found);
  released_.insert(block);
}

void CheckingHeap::Reset() {
  // Blocks still live are freed here, so a pointer kept across Reset is foreign to a later
  // Release, not a double free.
  for (auto& [block, entry] : live_) std::free(entry.raw);
  live_.clear();
  released_.clear();
  errors_.clear();
  allocations_ = releases_ = failed_ = fail_at_ = serial_ = 0;
}

void CheckingHeap::Fail_Allocation(uint64_t nth) { fail_at_ = nth; }

bool CheckingHeap::Is_Live(const void* block) const { return live_.count(block) != 0; }

uint32_t CheckingHeap::Size_Of(const void* block) const {
  auto found = live_.find(block);
  return found == live_.end() ? 0 : found->second.size;
}

std::vector<HeapBlock> CheckingHeap::Live_Blocks() const {
  std::vector<HeapBlock> blocks;
  for (const auto& [block, entry] : live_) {
    // Host-owned blocks are left out, so they count neither in Live_Count nor as leaks;
    // Leak_Report still checks their guards.
    if (!entry.host_owned) blocks.push_back(HeapBlock{block, entry.size, entry.serial});
  }
  return blocks;
}

size_t CheckingHeap::Live_Count() const { return Live_Blocks().size(); }

std::string CheckingHeap::Leak_Report() const {
  std::string report;
  for (const HeapBlock& block : Live_Blocks()) {
    const auto* bytes = static_cast<const uint8_t*>(block.address);
    char line[160];
    // A block shorter than four bytes shows 00 for the missing ones, so guard bytes are not
    // printed as its content.
    std::snprintf(line, sizeof(line),
                  "leak: block #%llu of %u bytes at %p, starts %02X %02X %02X %02X\n",
                  static_cast<unsigned long long>(block.serial), block.size, block.address,
                  block.size > 0 ? bytes[0] : 0, block.size > 1 ? bytes[1] : 0,
                  block.size > 2 ? bytes[2] : 0, block.size > 3 ? bytes[3] : 0);
    report += line;
  }
  for (const auto& [block, entry] : live_) {
    if (!Guards_Intact(block, entry))
      report += "guard bytes overwritten around " + Describe(block) + "\n";
  }
  return report;
}

}  // namespace simhost
