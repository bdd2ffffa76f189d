#include "host/live_code_view.h"

#include "platform/platform.h"

bool LiveCodeView::Next_Region(uint32_t address, address_file::CodeRegion& region) const {
  platform::AddressSpan span{};
  if (!platform::Next_Executable_Region(address, HOST_IMAGE_END, span)) return false;
  // The resolver cuts the region to the code range; here it only has to fit 32 bits.
  region.start = static_cast<uint32_t>(span.start);
  region.end = span.end > HOST_IMAGE_END ? HOST_IMAGE_END : static_cast<uint32_t>(span.end);
  return true;
}

bool LiveCodeView::Read(uint32_t address, uint8_t* bytes, uint32_t size) const {
  return platform::Read_Own_Memory(reinterpret_cast<const void*>(static_cast<uintptr_t>(address)),
                                   bytes, size);
}
