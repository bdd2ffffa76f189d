#include "simhost/scripts/call_thiscall.h"

#include "host/abi.h"

namespace simhost {

namespace {

// cdecl (function, self, words, count, stack_shift). The stack is aligned to
// 16 bytes at the call, as both compilers expect, and restored from EBP.
__attribute__((naked, noinline)) uint32_t HOST_CDECL Thiscall_Trampoline(const void* /*function*/,
                                                                         void* /*self*/,
                                                                         const uint32_t* /*words*/,
                                                                         uint32_t /*count*/,
                                                                         int32_t* /*stack_shift*/) {
  asm("pushl %ebp\n\t"
      "movl %esp, %ebp\n\t"
      "pushl %ebx\n\t"
      "pushl %esi\n\t"
      "pushl %edi\n\t"
      "andl $-16, %esp\n\t"
      "movl 20(%ebp), %ecx\n\t"  // count
      "leal 0(,%ecx,4), %eax\n\t"
      "negl %eax\n\t"
      "andl $15, %eax\n\t"
      "subl %eax, %esp\n\t"  // aligned once the words are pushed
      "movl %esp, %esi\n\t"  // the stack as the callee must leave it
      "movl 16(%ebp), %edx\n\t"
      "1:\n\t"
      "testl %ecx, %ecx\n\t"
      "jz 2f\n\t"
      "pushl -4(%edx,%ecx,4)\n\t"
      "decl %ecx\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "movl 12(%ebp), %ecx\n\t"  // this
      "call *8(%ebp)\n\t"
      "movl %esp, %ecx\n\t"
      "subl %esi, %ecx\n\t"
      "movl 24(%ebp), %edx\n\t"
      "movl %ecx, (%edx)\n\t"
      "leal -12(%ebp), %esp\n\t"
      "popl %edi\n\t"
      "popl %esi\n\t"
      "popl %ebx\n\t"
      "popl %ebp\n\t"
      "ret\n\t");
}

}  // namespace

ThiscallResult Call_Thiscall(const void* function, void* self, const uint32_t* words,
                             uint32_t count) {
  ThiscallResult result{0, 0};
  result.value = Thiscall_Trampoline(function, self, words, count, &result.stack_shift);
  return result;
}

}  // namespace simhost
