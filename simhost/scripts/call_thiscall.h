// Calling a thiscall function by address the way the host does, with the
// stack checked: the object goes in ECX, the argument words are pushed last
// to first, and the callee must pop exactly those words. The stack is put
// back whatever the callee did, so a wrong pop count is reported, not fatal.
#pragma once

#include <cstdint>

namespace simhost {

struct ThiscallResult {
  uint32_t value;       // EAX after the call
  int32_t stack_shift;  // bytes the callee popped beyond its words (negative: too few)
};

ThiscallResult Call_Thiscall(const void* function, void* self, const uint32_t* words,
                             uint32_t count);

}  // namespace simhost
