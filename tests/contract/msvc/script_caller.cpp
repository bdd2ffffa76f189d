// The host's view of a script, compiled with the host's C++ ABI: a class whose
// virtual functions are the script's slots in slot order. The compiler, not
// this file, decides where each slot is and how it is called; a script whose
// table does not follow that layout fails here the way it would on a server.
#include "tests/contract/msvc/script_caller.h"

// Declared, never defined: the script's own table supplies every slot.
class HostScript {
 public:
  // The Windows C++ ABI gives a virtual destructor one table slot, entered with a hidden flag
  // word, so the next function lands in slot 1. Position alone sets a slot's number: adding,
  // removing or moving a declaration shifts every later one, and the switch below would then call
  // the wrong entries.
  virtual ~HostScript() = 0;                                                          // 0
  virtual const char* Get_Script_Name() = 0;                                          // 1
  virtual void Attach_To(void* object) = 0;                                           // 2
  virtual void Detach_From(void* object) = 0;                                         // 3
  virtual void On_Created(void* object) = 0;                                          // 4
  // Each function needs its own name, because this ABI groups overloads of one name together in
  // the table instead of keeping declaration order. The number of parameters matters too: member
  // functions here pop their own arguments, so two words mean the script must pop 8 bytes.
  virtual void Event_5(uint32_t a) = 0;                                               // 5
  virtual void Event_6(uint32_t a, uint32_t b) = 0;                                   // 6
  virtual void Event_7(uint32_t a, uint32_t b, uint32_t c) = 0;                       // 7
  virtual void On_Custom_Event(void* object, int code, int param, void* sender) = 0;  // 8
  virtual void Event_9(uint32_t a, uint32_t b) = 0;                                   // 9
  virtual void Event_10(uint32_t a, uint32_t b) = 0;                                  // 10
  virtual void Event_11(uint32_t a, uint32_t b, uint32_t c) = 0;                      // 11
  virtual void On_Timer_Expired(void* object, int number) = 0;                        // 12
  virtual void Event_13(uint32_t a, uint32_t b) = 0;                                  // 13
  virtual void Event_14(uint32_t a, uint32_t b) = 0;                                  // 14
  virtual void Event_15(uint32_t a, uint32_t b) = 0;                                  // 15
  virtual void Event_16(uint32_t a, uint32_t b) = 0;                                  // 16
  virtual void* Owner_Object() = 0;                                                   // 17
  virtual void** Owner_Field() = 0;                                                   // 18
  virtual void Parse_Parameters(const char* text) = 0;                                // 19
  virtual void Format_Parameters(char* buffer, int size) = 0;                         // 20
  virtual void Save_State(void* saver) = 0;                                           // 21
  virtual void Load_State(void* loader) = 0;                                          // 22
  virtual void Operation_23(uint32_t a) = 0;                                          // 23
  virtual void Operation_24(uint32_t a) = 0;                                          // 24
  virtual void After_Create() = 0;                                                    // 25
};

namespace {

using CreateScript = void*(__cdecl*)(const char* name);

// The stack pointer before and after one call, kept at fixed addresses so that
// they can be read and the stack put back even when the callee moved it.
uint32_t stack_before;
uint32_t stack_after;

// The call's result has to be assigned inside the macro argument, so that the whole call lies
// between the two readings. The stack grows down, so a callee that pops too little gives a
// negative shift: two words pushed and none popped is -8, three popped is +4. ESP is restored
// before any later code relies on it.
#define MEASURED(call)                                                 \
  do {                                                                 \
    __asm__ volatile("movl %%esp, %0" : "=m"(stack_before)::"memory"); \
    call;                                                              \
    __asm__ volatile("movl %%esp, %0\n\tmovl %1, %%esp"                \
                     : "=m"(stack_after)                               \
                     : "m"(stack_before)                               \
                     : "memory");                                      \
  } while (0)

void* Pointer(uint32_t word) { return reinterpret_cast<void*>(static_cast<uintptr_t>(word)); }
// Lossless only where pointers are 32 bits wide, as in the win32 test program.
uint32_t Word(const void* pointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

}  // namespace

// Only the words that the chosen slot declares are read, so slots without arguments never touch
// the array, while slot 0 does read its first word.
extern "C" uint32_t Host_Abi_Call_Script_Slot(void* script, uint32_t slot, const uint32_t* w,
                                              int32_t* stack_shift) {
  // No address is adjusted here: the pointer must be the object's start, where its table pointer
  // lies.
  HostScript* s = static_cast<HostScript*>(script);
  uint32_t result = 0;
  // An unknown slot makes no call, so clearing both values makes it report a shift of 0 instead of
  // the previous call's.
  stack_before = stack_after = 0;
  switch (slot) {
    case 0:
      if (w[0] == 1) {
        // Passes flag 1 to slot 0, which asks the script to free its memory as well; the object is
        // gone afterwards.
        MEASURED(delete s);
      } else {
        // Passes flag 0, so the destructor runs but the memory stays allocated. Any first word
        // other than 1 comes here.
        MEASURED(s->~HostScript());
      }
      break;
    case 1:
      MEASURED(result = Word(s->Get_Script_Name()));
      break;
    case 2:
      MEASURED(s->Attach_To(Pointer(w[0])));
      break;
    case 3:
      MEASURED(s->Detach_From(Pointer(w[0])));
      break;
    case 4:
      MEASURED(s->On_Created(Pointer(w[0])));
      break;
    case 5:
      MEASURED(s->Event_5(w[0]));
      break;
    case 6:
      MEASURED(s->Event_6(w[0], w[1]));
      break;
    case 7:
      MEASURED(s->Event_7(w[0], w[1], w[2]));
      break;
    case 8:
      // The casts to int keep the bits, so a word of 0xFFFFFFFF arrives as -1.
      MEASURED(s->On_Custom_Event(Pointer(w[0]), static_cast<int>(w[1]), static_cast<int>(w[2]),
                                  Pointer(w[3])));
      break;
    case 9:
      MEASURED(s->Event_9(w[0], w[1]));
      break;
    case 10:
      MEASURED(s->Event_10(w[0], w[1]));
      break;
    case 11:
      MEASURED(s->Event_11(w[0], w[1], w[2]));
      break;
    case 12:
      MEASURED(s->On_Timer_Expired(Pointer(w[0]), static_cast<int>(w[1])));
      break;
    case 13:
      MEASURED(s->Event_13(w[0], w[1]));
      break;
    case 14:
      MEASURED(s->Event_14(w[0], w[1]));
      break;
    case 15:
      MEASURED(s->Event_15(w[0], w[1]));
      break;
    case 16:
      MEASURED(s->Event_16(w[0], w[1]));
      break;
    case 17:
      MEASURED(result = Word(s->Owner_Object()));
      break;
    case 18:
      // The result is the address of the field, not the object stored in it; the caller must
      // dereference it.
      MEASURED(result = Word(s->Owner_Field()));
      break;
    case 19:
      MEASURED(s->Parse_Parameters(static_cast<const char*>(Pointer(w[0]))));
      break;
    case 20:
      // The first word is the buffer's address and the second its size, which must match the
      // memory the caller really owns.
      MEASURED(s->Format_Parameters(static_cast<char*>(Pointer(w[0])), static_cast<int>(w[1])));
      break;
    case 21:
      MEASURED(s->Save_State(Pointer(w[0])));
      break;
    case 22:
      MEASURED(s->Load_State(Pointer(w[0])));
      break;
    case 23:
      MEASURED(s->Operation_23(w[0]));
      break;
    case 24:
      MEASURED(s->Operation_24(w[0]));
      break;
    case 25:
      MEASURED(s->After_Create());
      break;
    default:
      break;
  }
  *stack_shift = static_cast<int32_t>(stack_after - stack_before);
  return result;
}

extern "C" void* Host_Abi_Create_Script(void* create_script, const char* name,
                                        int32_t* stack_shift) {
  void* script = nullptr;
  // As a cdecl function the export must leave its one argument for the caller to remove. If it
  // popped those 4 bytes itself, the caller's clean-up would add 4 more and the shift would be 4.
  // The pointer is handed back as received, null included.
  MEASURED(script = reinterpret_cast<CreateScript>(create_script)(name));
  *stack_shift = static_cast<int32_t>(stack_after - stack_before);
  return script;
}
