// For the units compiled with the host's C++ ABI: one call with the stack
// pointer taken just before the call's arguments go on the stack and just
// after the caller's own clean-up, then put back. A callee that pops more or
// less than the convention says shows as a nonzero shift instead of a
// corrupted frame.
#pragma once

#include <stdint.h>

namespace host_abi {

// Kept at fixed addresses (one pair per unit) so that they can be read and
// the stack restored even when the callee moved it.
static uint32_t stack_before;
static uint32_t stack_after;

inline int32_t Stack_Shift() { return static_cast<int32_t>(stack_after - stack_before); }

}  // namespace host_abi

#define HOST_ABI_MEASURED(call)                                                  \
  do {                                                                           \
    __asm__ volatile("movl %%esp, %0" : "=m"(host_abi::stack_before)::"memory"); \
    call;                                                                        \
    __asm__ volatile("movl %%esp, %0\n\tmovl %1, %%esp"                          \
                     : "=m"(host_abi::stack_after)                               \
                     : "m"(host_abi::stack_before)                               \
                     : "memory");                                                \
  } while (0)
