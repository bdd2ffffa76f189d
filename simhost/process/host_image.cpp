#include "simhost/process/host_image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/address_book.h"
#include "simhost/contract/binding.h"
#include "simhost/contract/bound_functions.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace simhost {

namespace {

constexpr uint32_t PAGE = 0x1000;
constexpr uint32_t IMAGE_BYTES = HOST_IMAGE_END - HOST_IMAGE_CODE_START;
constexpr uint8_t INT3 = 0xCC;

// The build whose jmps the image holds now.
int laid_out_build = HOST_BUILD_NONE;

#ifdef _WIN32
// The stand-in's own image covers the host's code range (see the link options).
__attribute__((section(".hostimg"), used)) uint8_t host_image_section[IMAGE_BYTES];
#endif

uint8_t* Image() {
  static uint8_t* image = [] {
#ifdef _WIN32
    uint8_t* base = host_image_section;
#else
    void* mapped = mmap(reinterpret_cast<void*>(HOST_IMAGE_CODE_START), IMAGE_BYTES,
                        PROT_READ | PROT_WRITE | PROT_EXEC,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    uint8_t* base = mapped == MAP_FAILED ? nullptr : static_cast<uint8_t*>(mapped);
#endif
    if (base != reinterpret_cast<uint8_t*>(HOST_IMAGE_CODE_START)) {
      std::fprintf(stderr, "simhost: the host image range 0x%X is not available\n",
                   HOST_IMAGE_CODE_START);
      std::abort();
    }
    return base;
  }();
  return image;
}

void Protect(uint32_t address, uint32_t bytes, bool readable) {
#ifdef _WIN32
  DWORD old;
  VirtualProtect(reinterpret_cast<void*>(address), bytes,
                 readable ? PAGE_EXECUTE_READWRITE : PAGE_NOACCESS, &old);
#else
  mprotect(reinterpret_cast<void*>(address), bytes,
           readable ? PROT_READ | PROT_WRITE | PROT_EXEC : PROT_NONE);
#endif
}

uint32_t Page_Of(uint32_t address) { return address & ~(PAGE - 1); }

bool Probe_Readable(const HostImageLayout& layout, size_t index) {
  // Probes 1 and 2 share a page: an unreadable one hides the other as well.
  for (size_t other = 0; other < 3; ++other) {
    if (layout.probes[other] == Probe::Unreadable &&
        Page_Of(HOST_BUILD_PROBES[other].address) == Page_Of(HOST_BUILD_PROBES[index].address)) {
      return false;
    }
  }
  return true;
}

void Write_Jump(uint32_t address, const void* target) {
  uint8_t* at = reinterpret_cast<uint8_t*>(address);
  const int32_t relative = static_cast<int32_t>(reinterpret_cast<uintptr_t>(target) -
                                                (static_cast<uintptr_t>(address) + 5));
  at[0] = 0xE9;
  std::memcpy(at + 1, &relative, sizeof(relative));
}

// The function a call to the binding's address in the build reaches; false
// when the build has no address for it.
bool Place_Binding(Binding binding, int build, const void* target) {
  const uint32_t address = Binding_Address(binding, build);
  if (address == HOST_ADDRESS_EMPTY) return false;
  Write_Jump(address, target);
  return true;
}

}  // namespace

HostImageLayout Layout_For_Build(int build) {
  HostImageLayout layout;
  for (size_t i = 0; i < 3; ++i) {
    if (HOST_BUILD_PROBES[i].build == build) layout.probes[i] = Probe::Signature;
  }
  return layout;
}

int Expected_Build(const HostImageLayout& layout) {
  int build = HOST_BUILD_NONE;
  for (size_t i = 0; i < 3; ++i) {
    if (layout.probes[i] == Probe::Signature && Probe_Readable(layout, i)) {
      build = HOST_BUILD_PROBES[i].build;
    }
  }
  return build;
}

uint8_t* Host_Image_Base() { return Image(); }

void Lay_Out_Host_Image(const HostImageLayout& layout) {
  uint8_t* image = Image();
  Protect(HOST_IMAGE_CODE_START, IMAGE_BYTES, true);
  std::memset(image, INT3, IMAGE_BYTES);

  for (size_t i = 0; i < 3; ++i) {
    if (layout.probes[i] == Probe::Signature) {
      std::memcpy(reinterpret_cast<void*>(HOST_BUILD_PROBES[i].address), HostBuildSignature,
                  sizeof(HostBuildSignature));
    }
  }

  const int build = Expected_Build(layout);
  laid_out_build = build;
  // No build, no jmps: every address traps.
  for (Binding binding : ALL_BINDINGS) Place_Binding(binding, build, bound::Target_Of(binding));

  for (size_t i = 0; i < 3; ++i) {
    if (layout.probes[i] == Probe::Unreadable) {
      Protect(Page_Of(HOST_BUILD_PROBES[i].address), PAGE, false);
    }
  }
}

bool Redirect_Binding(Binding binding, const void* target) {
  return Place_Binding(binding, laid_out_build, target);
}

}  // namespace simhost
