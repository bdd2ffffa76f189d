// The host's own functions as the host's compiler builds them. The classes
// below are the host's: their member functions are __thiscall (this in ECX,
// the callee pops its arguments), and the position operation returns its
// vector through a hidden pointer that the caller passes and pops. A module
// that calls any of them with another convention reads wrong values here or
// leaves the stack moved.
#include "tests/contract/msvc/host_methods.h"

#include "tests/contract/msvc/measured_call.h"

namespace {

// Shared by all the functions below. It starts zeroed, so until Host_Abi_Reset_Methods installs
// answers they return their defaults.
HostAbiAnswers answers;
HostAbiMethodLog logs[HOST_ABI_METHOD_COUNT];

// Pointers are logged as 32-bit words, which loses nothing where pointers are four bytes.
uint32_t Word(const void* pointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

// Keeps the first and the last call and a count, not a full history: after three calls `first` is
// still call one, `last` is call three and the count is 3. Arguments that a method lacks are
// logged as 0.
void Log(HostAbiMethod method, const void* self, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0,
         uint32_t d = 0, uint32_t e = 0) {
  HostAbiMethodLog& log = logs[method];
  const HostAbiCall call{self, {a, b, c, d, e}};
  if (log.count == 0) log.first = call;
  log.last = call;
  ++log.count;
}

// The member functions' code addresses: a pointer to a member function of a
// class with single inheritance is just the address in this ABI.
template <typename Member>
void* Code_Address(Member member) {
  // With multiple or virtual inheritance a member pointer is larger than an address, and the copy
  // below would then cut it short.
  static_assert(sizeof(Member) == sizeof(void*), "single-inheritance member pointer");
  void* address;
  // Copied byte by byte because C++ has no cast from a member pointer to void*.
  __builtin_memcpy(&address, &member, sizeof(address));
  return address;
}

}  // namespace

// The class has no data members: `this` is whatever address the module put in ECX, and it is
// logged and passed on without being read here.
class PlayerScorePart {
 public:
  float __thiscall Read_Player_Score() {
    // Logged before the answer runs, so an answer function that looks at the log finds its own
    // call already counted. The other methods keep this order.
    Log(HOST_ABI_READ_PLAYER_SCORE, this);
    return answers.score != nullptr ? answers.score(this) : 0.0f;
  }
};

class PlayerTeamPart {
 public:
  int __thiscall Read_Player_Team() {
    Log(HOST_ABI_READ_PLAYER_TEAM, this);
    return answers.team != nullptr ? answers.team(this) : 0;
  }
};

class TeamBase {
 public:
  // One stack argument, so the callee pops 4 bytes; a __cdecl call would have the module remove
  // them a second time.
  void* __thiscall Find_Base_Building(int kind) {
    Log(HOST_ABI_FIND_BASE_BUILDING, this, static_cast<uint32_t>(kind));
    return answers.building != nullptr ? answers.building(this, kind) : nullptr;
  }
};

class HostIniFile {
 public:
  int __thiscall Get_Ini_Int(const char* section, const char* key, int default_value) {
    Log(HOST_ABI_GET_INI_INT, this, Word(section), Word(key), static_cast<uint32_t>(default_value));
    return answers.ini_int != nullptr ? answers.ini_int(this, section, key, default_value)
                                      : default_value;
  }
  // The answer is compared with 0, so 2 counts as true as much as 1 does. The default is logged as
  // exactly 1 or 0 to keep the recorded word predictable.
  bool __thiscall Get_Ini_Bool(const char* section, const char* key, bool default_value) {
    Log(HOST_ABI_GET_INI_BOOL, this, Word(section), Word(key), default_value ? 1u : 0u);
    return answers.ini_bool != nullptr ? answers.ini_bool(this, section, key, default_value) != 0
                                       : default_value;
  }
  // Without an answer function the caller's buffer comes back as it was: nothing is written to it,
  // and the default is only logged.
  const char* __thiscall Get_Ini_String(const char* section, const char* key,
                                        const char* default_value, char* buffer, int size) {
    Log(HOST_ABI_GET_INI_STRING, this, Word(section), Word(key), Word(default_value), Word(buffer),
        static_cast<uint32_t>(size));
    if (answers.ini_string != nullptr) {
      return answers.ini_string(this, section, key, default_value, buffer, size);
    }
    return buffer;
  }
};

struct HostVector {
  float x, y, z;
};
static_assert(sizeof(HostVector) == 12, "three floats");

// A free function, so there is no `this` to log and the object goes into the first argument word.
// The coordinates start at zero, which is the result when no answer is set.
extern "C" HostVector __cdecl Host_Abi_Get_Object_Position(void* object) {
  Log(HOST_ABI_GET_OBJECT_POSITION, nullptr, Word(object));
  float xyz[3] = {0.0f, 0.0f, 0.0f};
  if (answers.position != nullptr) answers.position(object, xyz);
  return HostVector{xyz[0], xyz[1], xyz[2]};
}

// A module under test gets these addresses as plain pointers, with nothing in them to tell which
// convention they need.
extern "C" void* Host_Abi_Method_Address(HostAbiMethod method) {
  switch (method) {
    case HOST_ABI_READ_PLAYER_SCORE:
      return Code_Address(&PlayerScorePart::Read_Player_Score);
    case HOST_ABI_READ_PLAYER_TEAM:
      return Code_Address(&PlayerTeamPart::Read_Player_Team);
    case HOST_ABI_FIND_BASE_BUILDING:
      return Code_Address(&TeamBase::Find_Base_Building);
    case HOST_ABI_GET_INI_INT:
      return Code_Address(&HostIniFile::Get_Ini_Int);
    case HOST_ABI_GET_INI_BOOL:
      return Code_Address(&HostIniFile::Get_Ini_Bool);
    case HOST_ABI_GET_INI_STRING:
      return Code_Address(&HostIniFile::Get_Ini_String);
    case HOST_ABI_GET_OBJECT_POSITION:
      return reinterpret_cast<void*>(&Host_Abi_Get_Object_Position);
    // The count is not a method; it breaks out to the null return, as does a value outside the
    // enumeration.
    case HOST_ABI_METHOD_COUNT:
      break;
  }
  return nullptr;
}

// The answers are copied, so the caller's struct may go away afterwards, but the functions it
// points to must stay callable. Null removes all the answers. The logs are cleared in either case.
extern "C" void Host_Abi_Reset_Methods(const HostAbiAnswers* new_answers) {
  answers = new_answers != nullptr ? *new_answers : HostAbiAnswers{};
  for (HostAbiMethodLog& log : logs) log = HostAbiMethodLog{};
}

// Returns the live entry and not a copy: later calls and a reset change what the pointer shows.
extern "C" const HostAbiMethodLog* Host_Abi_Method_Log(HostAbiMethod method) {
  return method < HOST_ABI_METHOD_COUNT ? &logs[method] : nullptr;
}

namespace {
using Cdecl0 = uint32_t(__cdecl*)();
using Cdecl1 = uint32_t(__cdecl*)(uint32_t);
using Cdecl2 = uint32_t(__cdecl*)(uint32_t, uint32_t);
using Cdecl3 = uint32_t(__cdecl*)(uint32_t, uint32_t, uint32_t);
using Cdecl4 = uint32_t(__cdecl*)(uint32_t, uint32_t, uint32_t, uint32_t);
using Cdecl_Float = float(__cdecl*)(uint32_t);
}  // namespace

// The number of arguments is part of a function's type, so each count needs its own cast. `w` must
// hold `count` words and is not read when the count is 0; a count above 4 still passes just four.
extern "C" uint32_t Host_Abi_Call_Cdecl(void* function, const uint32_t* w, uint32_t count,
                                        int32_t* stack_shift) {
  uint32_t result = 0;
  switch (count) {
    case 0:
      HOST_ABI_MEASURED(result = reinterpret_cast<Cdecl0>(function)());
      break;
    case 1:
      HOST_ABI_MEASURED(result = reinterpret_cast<Cdecl1>(function)(w[0]));
      break;
    case 2:
      HOST_ABI_MEASURED(result = reinterpret_cast<Cdecl2>(function)(w[0], w[1]));
      break;
    case 3:
      HOST_ABI_MEASURED(result = reinterpret_cast<Cdecl3>(function)(w[0], w[1], w[2]));
      break;
    default:
      HOST_ABI_MEASURED(result = reinterpret_cast<Cdecl4>(function)(w[0], w[1], w[2], w[3]));
      break;
  }
  *stack_shift = host_abi::Stack_Shift();
  return result;
}

// Separate from the integer version because 32-bit x86 returns a float on the x87 stack and not in
// EAX. Through Cdecl1 the result would be wrong and the value would stay on that stack.
extern "C" float Host_Abi_Call_Cdecl_Float(void* function, uint32_t word, int32_t* stack_shift) {
  float result = 0.0f;
  HOST_ABI_MEASURED(result = reinterpret_cast<Cdecl_Float>(function)(word));
  *stack_shift = host_abi::Stack_Shift();
  return result;
}
