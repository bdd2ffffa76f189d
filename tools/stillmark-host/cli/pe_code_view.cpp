/*
 * Walks the code sections of a PE image in address order, either to name the next section that
 * ends past an address or to copy bytes that may run across adjoining sections.
 */
#include "tools/stillmark-host/cli/pe_code_view.h"

#include <cstring>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

uint64_t End_Of(const PeCodeSection& section) {
  // Added in 64 bits, so the sum cannot wrap.
  return uint64_t{section.address} + section.mapped_size;
}

}  // namespace

bool PeCodeView::Next_Region(uint32_t address, address_file::CodeRegion& region) const {
  for (const PeCodeSection& section : image_.code) {
    // An address inside a section gives that whole section, so region.start may lie below the
    // address asked for.
    if (End_Of(section) <= address) continue;
    region.start = section.address;
    region.end = static_cast<uint32_t>(End_Of(section));
    return true;
  }
  return false;
}

bool PeCodeView::Read(uint32_t address, uint8_t* bytes, uint32_t size) const {
  uint64_t at = address;
  const uint64_t end = at + size;
  for (const PeCodeSection& section : image_.code) {
    if (at >= end) break;
    if (End_Of(section) <= at) continue;
    // The sections are sorted: a gap before this one cannot be read.
    if (section.address > at) return false;
    const uint64_t until = End_Of(section) < end ? End_Of(section) : end;
    // A read that meets a gap later has already written the bytes before it.
    for (; at < until; ++at) {
      const uint64_t in_section = at - section.address;
      *bytes++ = in_section < section.file_size
                     ? image_.file[section.file_offset + static_cast<size_t>(in_section)]
                     : 0;
    }
  }
  return at >= end;
}

}  // namespace stillmark_host::cli
