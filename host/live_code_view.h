// The host's code as it runs in this process, for the address file's
// resolver: the executable regions the platform layer reports within the
// host image's range, read without ever faulting.
#pragma once

#include "host/address_resolver.h"

class LiveCodeView final : public address_file::CodeView {
 public:
  bool Next_Region(uint32_t address, address_file::CodeRegion& region) const override;
  bool Read(uint32_t address, uint8_t* bytes, uint32_t size) const override;
};
