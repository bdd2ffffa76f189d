// Calling conventions and widths of the binary contract with the host.
// The host is a 32-bit Windows program: every pointer is 4 bytes, exports and
// command-table slots are cdecl, host methods and our script slots are thiscall.
#pragma once

#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 4, "the host contract is 32-bit");
static_assert(sizeof(int) == 4 && sizeof(float) == 4 && sizeof(bool) == 1);

#define HOST_CDECL __attribute__((cdecl))
#define HOST_THISCALL __attribute__((thiscall))
#define HOST_STDCALL __attribute__((stdcall))

#define STILLMARK_EXPORT extern "C" __attribute__((visibility("default")))
