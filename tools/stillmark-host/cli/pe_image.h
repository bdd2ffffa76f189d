// A host executable read from disk, as --check-addresses needs it: the PE32
// headers (DOS header, PE signature, COFF header, the optional header's image
// base, the section table) and the sections marked executable, each at the
// address the loader maps it to (image base + section address) with the bytes
// the file holds for it; the part of a section beyond its raw data is zeros,
// as the loader maps it. Data sections are left out: a row never binds there.
// Every offset and size is checked against the file before it is read, so a
// malformed file is an error with a reason, never a read past its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

struct PeCodeSection {
  std::string name;          // as the section table spells it, at most 8 characters
  uint32_t address = 0;      // image base + the section's virtual address
  uint32_t mapped_size = 0;  // the virtual size (the raw size where that is 0)
  uint32_t file_offset = 0;  // where its bytes start in the file
  uint32_t file_size = 0;    // bytes the file holds for it: at most mapped_size
};

struct PeImage {
  uint32_t image_base = 0;
  std::vector<PeCodeSection> code;  // by address; no two overlap
  std::vector<uint8_t> file;        // the whole file
};

// The section flag of code the loader maps executable.
inline constexpr uint32_t PE_SECTION_EXECUTE = 0x20000000;

// Reads the headers and code sections of the file's bytes. False with the
// reason in error for anything but an i386 PE32 executable whose headers and
// code sections' raw data lie within the file, whose code sections lie within
// the 32-bit address space and do not overlap.
bool Read_Pe_Image(std::vector<uint8_t> file, PeImage& image, std::string& error);

}  // namespace stillmark_host::cli
