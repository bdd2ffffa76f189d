// A block of host memory that the stand-in host lays out for one of its own
// objects or records. Filled with a pattern, so a field the host never set
// reads as garbage; fields are written at byte offsets. The plug-in never owns
// one, and a Host_Free of one is caught by the checking heap as a foreign free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace simhost {

// Never a valid address, never zero, never a plausible count.
constexpr uint8_t WORLD_BLOCK_PATTERN = 0xE7;

class HostBlock {
 public:
  HostBlock() = default;
  explicit HostBlock(size_t size, uint8_t pattern = WORLD_BLOCK_PATTERN)
      : bytes_(new uint8_t[size]), size_(size) {
    std::memset(bytes_.get(), pattern, size);
  }

  uint8_t* Bytes() const { return bytes_.get(); }
  void* Address() const { return bytes_.get(); }
  size_t Size() const { return size_; }
  bool Contains(const void* address) const {
    const auto* at = static_cast<const uint8_t*>(address);
    return bytes_ != nullptr && at >= bytes_.get() && at < bytes_.get() + size_;
  }

  template <typename T>
  void Write(size_t offset, const T& value) {
    Check(offset, sizeof(T));
    std::memcpy(bytes_.get() + offset, &value, sizeof(T));
  }
  template <typename T>
  T Read(size_t offset) const {
    Check(offset, sizeof(T));
    T value;
    std::memcpy(&value, bytes_.get() + offset, sizeof(T));
    return value;
  }
  // A 32-bit address field; null for none.
  void Write_Address(size_t offset, const void* address) {
    Write(offset, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)));
  }

 private:
  void Check(size_t offset, size_t bytes) const {
    if (offset + bytes > size_) {
      std::fprintf(stderr, "simhost: field at %zu outside a host block of %zu bytes\n", offset,
                   size_);
      std::abort();
    }
  }
  std::unique_ptr<uint8_t[]> bytes_;
  size_t size_ = 0;
};

}  // namespace simhost
