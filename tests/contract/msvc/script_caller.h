/* Calls into the module's scripts compiled with the host's own C++ ABI
   (tests/contract/msvc/script_caller.cpp, built by clang for the Windows C++ ABI and
   linked into the win32 test program). Plain C: the two sides come from
   different C++ ABIs. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Calls slot `slot` of `script` as the host's compiler does, through a class
   that declares the 26 slots as virtual functions. The slot's arguments are
   taken from `words` as its declaration needs them. Slot 0 with words[0] == 1
   is `delete script`; with 0 it is an explicit destructor call. The stack is
   put back after the call; `stack_shift` receives how far the script moved it
   (0 when it popped exactly its arguments). Returns EAX for the slots that
   return something, 0 for the others. */
uint32_t Host_Abi_Call_Script_Slot(void* script, uint32_t slot, const uint32_t* words,
                                   int32_t* stack_shift);

/* Calls the Create_Script export at `create_script` as the host's compiler
   does (cdecl, one text argument). */
void* Host_Abi_Create_Script(void* create_script, const char* name, int32_t* stack_shift);

#ifdef __cplusplus
}
#endif
