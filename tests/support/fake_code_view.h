// A host's code as the address-file resolver sees it, made up by a test: the
// whole code range in memory (int3 throughout), the executable regions the
// test names, and spans it makes unreadable.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "host/address_book.h"
#include "host/address_resolver.h"

namespace fake_code_view {

class FakeCodeView final : public address_file::CodeView {
 public:
  FakeCodeView() : bytes_(HOST_IMAGE_END - HOST_IMAGE_CODE_START, 0xCC) {}

  // Regions in ascending order; they may reach outside the code range.
  void Add_Region(uint32_t start, uint32_t end) { regions_.push_back({start, end}); }
  void Make_Unreadable(uint32_t start, uint32_t end) { unreadable_.push_back({start, end}); }
  // Writes bytes at a host address within the code range.
  void Put(uint32_t address, const std::vector<uint8_t>& bytes) {
    std::memcpy(&bytes_[address - HOST_IMAGE_CODE_START], bytes.data(), bytes.size());
  }
  // How many bytes the resolver read, all reads together.
  uint64_t Bytes_Read() const { return bytes_read_; }

  bool Next_Region(uint32_t address, address_file::CodeRegion& region) const override {
    for (const address_file::CodeRegion& candidate : regions_) {
      if (candidate.end > address) {
        region = candidate;
        return true;
      }
    }
    return false;
  }

  bool Read(uint32_t address, uint8_t* out, uint32_t size) const override {
    bytes_read_ += size;
    const uint64_t end = uint64_t{address} + size;
    if (address < HOST_IMAGE_CODE_START || end > HOST_IMAGE_END) return false;
    for (const address_file::CodeRegion& hidden : unreadable_) {
      if (address < hidden.end && hidden.start < end) return false;
    }
    std::memcpy(out, &bytes_[address - HOST_IMAGE_CODE_START], size);
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<address_file::CodeRegion> regions_;
  std::vector<address_file::CodeRegion> unreadable_;
  mutable uint64_t bytes_read_ = 0;
};

}  // namespace fake_code_view
