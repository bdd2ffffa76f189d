#include "simhost/process/host_image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/address_book.h"
#include "simhost/contract/binding.h"
#include "simhost/contract/bound_functions.h"
#include "simhost/process/moved_functions.h"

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

constexpr uint32_t JUMP_BYTES = 5;
constexpr uint8_t SHORT_JUMP = 0xEB;

// A placeholder's signature is laid out as it is and the stand-in's function
// reached through it, so it must be a short jump over its own bytes. A row
// confirmed with the first bytes of the real host function instead cannot be
// run that way: give such a row a layout of its own here.
constexpr bool Jumps_Over_Itself(const CodeSignature& signature) {
  return signature.length >= 2 && signature.bytes[0] == SHORT_JUMP &&
         signature.bytes[1] == signature.length - 2;
}

// The bytes the image writes for a binding in a build: the signature and the jmp.
constexpr uint32_t Span_Of(Binding binding, int build) {
  return Binding_Signature(binding, build).length + JUMP_BYTES;
}

// Every placeholder can be run through its signature, and no two bindings'
// bytes overlap, nor lie in a probe's page (the two allocation rows and
// the two release rows share one function).
constexpr bool Address_Book_Fits_The_Image() {
  for (int build = 0; build < HOST_BUILD_COUNT; ++build) {
    for (Binding binding : ALL_BINDINGS) {
      if (Binding_Kind(binding, build) == AddressKind::NONE) continue;
      const uint32_t address = Binding_Address(binding, build);
      if (Binding_Kind(binding, build) == AddressKind::PLACEHOLDER &&
          !Jumps_Over_Itself(Binding_Signature(binding, build))) {
        return false;
      }
      if (address < HOST_IMAGE_CODE_START || address + Span_Of(binding, build) > HOST_IMAGE_END) {
        return false;
      }
      for (Binding other : ALL_BINDINGS) {
        const uint32_t other_address = Binding_Address(other, build);
        if (other == binding || other_address == HOST_ADDRESS_EMPTY || other_address == address) {
          continue;
        }
        if (address < other_address + Span_Of(other, build) &&
            other_address < address + Span_Of(binding, build)) {
          return false;
        }
      }
      // A layout may hide a probe's page: no binding lies in one.
      for (const HostBuildProbe& probe : HOST_BUILD_PROBES) {
        const uint32_t probe_page = probe.address & ~(PAGE - 1);
        if (address < probe_page + PAGE && probe_page < address + Span_Of(binding, build)) {
          return false;
        }
      }
    }
  }
  return true;
}
static_assert(Address_Book_Fits_The_Image(),
              "a placeholder signature that is no short jump over itself, or bindings that "
              "overlap in the host image");

// The bytes the moved layout writes around a moved function: the lead before
// it, its own first bytes and the jmp.
constexpr uint32_t MOVED_SPAN = MOVED_LEAD_BYTES + MOVED_CODE_BYTES + JUMP_BYTES;

constexpr bool Overlap(uint32_t first, uint32_t first_bytes, uint32_t second,
                       uint32_t second_bytes) {
  return first < second + second_bytes && second < first + first_bytes;
}

// Every moved function runs through its own short jump, begins with bytes no
// placeholder signature has, and lies in the image clear of every binding of
// every build, of the probes' pages and of the other moved functions.
constexpr bool Moved_Functions_Fit_The_Image() {
  for (size_t i = 0; i < MOVED_FUNCTION_COUNT; ++i) {
    const MovedCode code = Moved_Code(i);
    if (code.bytes[0] != SHORT_JUMP || code.bytes[1] != MOVED_CODE_BYTES - 2 ||
        code.bytes[1] == PLACEHOLDER_CODE.bytes[1]) {
      return false;
    }
    const uint32_t start = MOVED_FUNCTIONS[i].address - MOVED_LEAD_BYTES;
    if (start < HOST_IMAGE_CODE_START || start + MOVED_SPAN > HOST_IMAGE_END) return false;
    for (size_t other = 0; other < MOVED_FUNCTION_COUNT; ++other) {
      if (other != i && Overlap(start, MOVED_SPAN,
                                MOVED_FUNCTIONS[other].address - MOVED_LEAD_BYTES, MOVED_SPAN)) {
        return false;
      }
    }
    for (int build = 0; build < HOST_BUILD_COUNT; ++build) {
      for (Binding binding : ALL_BINDINGS) {
        const uint32_t address = Binding_Address(binding, build);
        if (address != HOST_ADDRESS_EMPTY &&
            Overlap(start, MOVED_SPAN, address, Span_Of(binding, build))) {
          return false;
        }
      }
    }
    for (const HostBuildProbe& probe : HOST_BUILD_PROBES) {
      if (Overlap(start, MOVED_SPAN, probe.address & ~(PAGE - 1), PAGE)) return false;
    }
  }
  return true;
}
static_assert(Moved_Functions_Fit_The_Image(),
              "a moved function that overlaps another binding or a probe's page, or whose "
              "first bytes are no short jump of their own");

// The layout the image holds now, and its build.
HostImageLayout laid_out_layout;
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
                                                (static_cast<uintptr_t>(address) + JUMP_BYTES));
  at[0] = 0xE9;
  std::memcpy(at + 1, &relative, sizeof(relative));
}

// Whether the layout holds the binding's function at its moved address.
bool Moved_Here(Binding binding, int build, const HostImageLayout& layout) {
  return layout.placeholder_code == PlaceholderCode::Moved && Moves_In(binding, build) &&
         !layout.foreign_bindings.test(static_cast<size_t>(binding));
}

// The moved layout's function for the binding: the lead before its address,
// its own first bytes and the jmp to the target after them; for a binding
// the layout gives foreign code, that code instead. False when no call there
// reaches the target.
bool Place_Moved(Binding binding, int build, const HostImageLayout& layout, const void* target) {
  if (layout.placeholder_code != PlaceholderCode::Moved || !Moves_In(binding, build)) return false;
  const uint32_t address = Moved_Function_Of(binding)->address;
  std::memcpy(reinterpret_cast<void*>(address - MOVED_LEAD_BYTES), MOVED_LEAD, MOVED_LEAD_BYTES);
  if (!Moved_Here(binding, build, layout)) {
    std::memcpy(reinterpret_cast<void*>(address), FOREIGN_CODE, sizeof(FOREIGN_CODE));
    return false;
  }
  const MovedCode code = Moved_Code(Moved_Index_Of(binding));
  std::memcpy(reinterpret_cast<void*>(address), code.bytes, MOVED_CODE_BYTES);
  Write_Jump(address + MOVED_CODE_BYTES, target);
  return true;
}

// Makes a call to the binding's address in the build reach the target: a jmp
// there for a known address, the signature and the jmp right after it for a
// placeholder. A placeholder the layout gives foreign code gets that code,
// and no call at the book's address can reach the target; in the moved
// layout the moved function can. False when nothing leads to the target.
bool Place_Binding(Binding binding, int build, const HostImageLayout& layout, const void* target) {
  const bool moved = Place_Moved(binding, build, layout, target);
  const uint32_t address = Binding_Address(binding, build);
  switch (Binding_Kind(binding, build)) {
    case AddressKind::NONE:
      return moved;
    case AddressKind::KNOWN:
      Write_Jump(address, target);
      return true;
    case AddressKind::PLACEHOLDER:
      break;
  }
  if (layout.Foreign(binding)) {
    std::memcpy(reinterpret_cast<void*>(address), FOREIGN_CODE, sizeof(FOREIGN_CODE));
    return moved;
  }
  const CodeSignature& signature = Binding_Signature(binding, build);
  std::memcpy(reinterpret_cast<void*>(address), signature.bytes, signature.length);
  Write_Jump(address + signature.length, target);
  return true;
}

}  // namespace

const char* Placeholder_Code_Name(PlaceholderCode code) {
  switch (code) {
    case PlaceholderCode::Signature:
      return "signature";
    case PlaceholderCode::Foreign:
      return "foreign";
    case PlaceholderCode::Moved:
      return "moved";
  }
  return "";
}

bool Placeholder_Code_Of_Name(std::string_view name, PlaceholderCode& code) {
  for (PlaceholderCode candidate :
       {PlaceholderCode::Signature, PlaceholderCode::Foreign, PlaceholderCode::Moved}) {
    if (name == Placeholder_Code_Name(candidate)) {
      code = candidate;
      return true;
    }
  }
  return false;
}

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
  laid_out_layout = layout;
  laid_out_build = build;
  // No build, no jmps: every address traps.
  for (Binding binding : ALL_BINDINGS) {
    Place_Binding(binding, build, layout, bound::Target_Of(binding));
  }

  for (size_t i = 0; i < 3; ++i) {
    if (layout.probes[i] == Probe::Unreadable) {
      Protect(Page_Of(HOST_BUILD_PROBES[i].address), PAGE, false);
    }
  }
}

void Hide_Page_Of(uint32_t address) { Protect(Page_Of(address), PAGE, false); }

bool Redirect_Binding(Binding binding, const void* target) {
  return Place_Binding(binding, laid_out_build, laid_out_layout, target);
}

LaidOutBinding Laid_Out_Binding(Binding binding) {
  LaidOutBinding laid_out{Binding_Kind(binding, laid_out_build),
                          Binding_Address(binding, laid_out_build), false};
  // The image is readable everywhere but at the probe pages a layout hides,
  // where no binding lies.
  if (laid_out.kind != AddressKind::NONE) {
    laid_out.bound = Code_Begins_With(reinterpret_cast<const uint8_t*>(laid_out.address),
                                      Binding_Signature(binding, laid_out_build));
  }
  return laid_out;
}

uint32_t Laid_Out_Moved_Address(Binding binding) {
  return Moved_Here(binding, laid_out_build, laid_out_layout) ? Moved_Function_Of(binding)->address
                                                              : HOST_ADDRESS_EMPTY;
}

}  // namespace simhost
