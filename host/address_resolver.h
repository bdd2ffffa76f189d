// Verifies the rows of an address file's section against the host's code
// (host/address_file.h parses them): a row binds only where its bytes are
// found as it says, in executable code within the host image's code range
// [HOST_IMAGE_CODE_START, HOST_IMAGE_END). No allocation, no host call.
//
// Supplying the code: the resolver sees the host's code only through a
// CodeView, which gives the executable regions and reads bytes.
//   - The plug-in hands it the live process (plugin/address_file_binding.cpp,
//     through platform::Next_Executable_Region and platform::Is_Readable):
//     committed pages that are both readable and executable, code and never
//     data, read in place.
//   - The offline checker hands it the executable file on disk: each PE32
//     section marked executable is a region at image base + section address,
//     its bytes read from the file (a section's bytes past its raw data read
//     as zeros, as the loader maps them).
// A view may give regions that reach beyond the code range: the resolver cuts
// them to it. Regions come in ascending order and do not overlap; regions
// that touch form one run of code, so that bytes may straddle them.
#pragma once

#include <cstdint>

#include "host/address_file.h"

namespace address_file {

// [start, end) of host addresses.
struct CodeRegion {
  uint32_t start = 0;
  uint32_t end = 0;
};

class CodeView {
 public:
  // The lowest executable region that ends after address (it may begin
  // before it); false when there is none.
  virtual bool Next_Region(uint32_t address, CodeRegion& region) const = 0;
  // Copies size bytes from address; false when any of them cannot be read.
  virtual bool Read(uint32_t address, uint8_t* bytes, uint32_t size) const = 0;

 protected:
  ~CodeView() = default;
};

// Resolves every row of the section: an ADDRESS row by reading its bytes at
// its address, every SCAN row together in one pass over the code regions.
// Each row ends with refusal NONE and bound_address set, or with a refusal
// of the resolver's (see Refusal).
void Resolve_Section(Section& section, const CodeView& code);

// The same for one row alone (the checker's form check uses Resolve_Section;
// this serves a row given on its own).
void Resolve_Row(Row& row, const CodeView& code);

}  // namespace address_file
