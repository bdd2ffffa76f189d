// The host's code as an executable on disk shows it to the address file's
// resolver: each code section of the PE image a region at its mapped address,
// its bytes read from the file and zeros past its raw data, as the loader
// maps them. Nothing outside a code section can be read.
#pragma once

#include "host/address_resolver.h"
#include "tools/stillmark-host/cli/pe_image.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

class PeCodeView final : public address_file::CodeView {
 public:
  explicit PeCodeView(const PeImage& image) : image_(image) {}

  bool Next_Region(uint32_t address, address_file::CodeRegion& region) const override;
  bool Read(uint32_t address, uint8_t* bytes, uint32_t size) const override;

 private:
  const PeImage& image_;
};

}  // namespace stillmark_host::cli
