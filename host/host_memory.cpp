#include "host/host_memory.h"

#include <cstring>
#include <new>

#include "host/host_build.h"
#include "platform/platform.h"

namespace {

void* Allocate_Through(Host_Alloc_Fn HostBindings::*binding, uint32_t size) {
  if (host_bindings.*binding == nullptr) Bind_Host_Build();
  Host_Alloc_Fn allocate = host_bindings.*binding;
  return allocate != nullptr ? allocate(size) : nullptr;
}

void Release_Through(Host_Free_Fn release, void* block) {
  if (block != nullptr && release != nullptr) release(block);
}

}  // namespace

void* Host_Alloc(uint32_t size) { return Allocate_Through(&HostBindings::Host_Alloc, size); }

void* Host_Alloc_Array(uint32_t size) {
  return Allocate_Through(&HostBindings::Host_Alloc_Array, size);
}

void Host_Free(void* block) { Release_Through(host_bindings.Host_Free, block); }

void Host_Free_Array(void* block) { Release_Through(host_bindings.Host_Free_Array, block); }

char* Duplicate_Host_Text(const char* text) {
  const size_t length = std::strlen(text);
  auto* copy = static_cast<char*>(Host_Alloc(static_cast<uint32_t>(length + 1)));
  if (copy != nullptr) std::memcpy(copy, text, length + 1);
  return copy;
}

namespace {

size_t Units_Of(const uint16_t* wide) {
  size_t units = 0;
  while (wide[units] != 0) ++units;
  return units;
}

// Converts `units` units into at most `room` bytes and terminates them (the
// buffer holds room + 1). Unit by unit, so the text never outgrows its room; a
// character that does not fit whole is left out with everything after it.
void Narrow_Units(const uint16_t* wide, size_t units, char* narrow, size_t room) {
  size_t used = 0;
  for (size_t i = 0; i < units; ++i) {
    // Plain ASCII is the same byte in every locale's narrow encoding.
    if (wide[i] < 0x80) {
      if (used >= room) break;
      narrow[used++] = static_cast<char>(wide[i]);
      continue;
    }
    char piece[platform::NARROW_UNIT_BYTES];
    size_t bytes = platform::Narrow_Unit(wide[i], piece);
    if (bytes == 0) {
      piece[0] = '?';
      bytes = 1;
    }
    if (used + bytes > room) break;
    std::memcpy(narrow + used, piece, bytes);
    used += bytes;
  }
  narrow[used] = '\0';
}

}  // namespace

char* Narrow_Host_Text(const uint16_t* wide) {
  if (wide == nullptr) {
    auto* empty = static_cast<char*>(Host_Alloc(2));
    if (empty != nullptr) empty[0] = empty[1] = '\0';
    return empty;
  }
  const size_t units = Units_Of(wide);
  auto* narrow = static_cast<char*>(Host_Alloc(static_cast<uint32_t>(units + 1)));
  if (narrow == nullptr) return nullptr;
  Narrow_Units(wide, units, narrow, units);
  return narrow;
}

bool Narrow_Host_Text_Into(const uint16_t* wide, char* narrow, size_t size) {
  if (size == 0) return false;
  if (wide == nullptr) {
    narrow[0] = '\0';
    return true;
  }
  // A name is plain ASCII as a rule: each unit its own byte, copied in the
  // same pass that finds the end, with no count of the units first and no
  // conversion call. At most size - 1 units fit with the terminator.
  const size_t limit = size - 1;
  size_t at = 0;
  for (; at < limit; ++at) {
    const uint16_t unit = wide[at];
    // 1 to 0x7F: an ASCII character (0 and anything above fall out at once).
    if (unit - 1u >= 0x7Fu) break;
    narrow[at] = static_cast<char>(unit);
  }
  if (wide[at] == 0) {
    narrow[at] = '\0';
    return true;
  }
  // The rest from the first other unit (or the first that did not fit),
  // converted as Narrow_Host_Text does: the room is still one byte per unit
  // of the whole text, and a text of size units or more does not fit.
  const size_t rest = Units_Of(wide + at);
  if (at + rest >= size) return false;
  Narrow_Units(wide + at, rest, narrow + at, rest);
  return true;
}

// The plug-in's own allocation forms: everything it and its standard library
// allocate lives in the host's heap. Built with -fcheck-new, so a null block
// skips the construction instead of throwing across the module boundary.
void* operator new(std::size_t size) { return Host_Alloc(static_cast<uint32_t>(size)); }
void* operator new[](std::size_t size) { return Host_Alloc_Array(static_cast<uint32_t>(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Host_Alloc(static_cast<uint32_t>(size));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Host_Alloc_Array(static_cast<uint32_t>(size));
}
void operator delete(void* block) noexcept { Host_Free(block); }
void operator delete[](void* block) noexcept { Host_Free_Array(block); }
void operator delete(void* block, std::size_t) noexcept { Host_Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Host_Free_Array(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Host_Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Host_Free_Array(block); }
