/* The host functions the module calls, compiled with the host's own C++ ABI
   (tests/contract/msvc/host_methods.cpp): the player, base and INI methods as real
   __thiscall member functions of host classes, and the command table's
   position operation as a __cdecl function returning a 12-byte vector by
   value. A test puts their addresses where the module calls them. Each call
   is logged (the object it was called on and its arguments) and answered by
   the test's answer functions. Plain C: the two sides come from different
   C++ ABIs. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum HostAbiMethod {
  HOST_ABI_READ_PLAYER_SCORE,   /* float (), on the record's score part */
  HOST_ABI_READ_PLAYER_TEAM,    /* int (), on the record's team part */
  HOST_ABI_FIND_BASE_BUILDING,  /* object (int kind), on the base */
  HOST_ABI_GET_INI_INT,         /* int (section, key, default), on the INI */
  HOST_ABI_GET_INI_BOOL,        /* bool (section, key, bool default), on the INI */
  HOST_ABI_GET_INI_STRING,      /* text (section, key, default, buffer, size), on the INI */
  HOST_ABI_GET_OBJECT_POSITION, /* cdecl vector (object); no object called on */
  HOST_ABI_METHOD_COUNT
};

/* One call as the callee saw it: `self` is what arrived in ECX (null for the
   cdecl function), `words` the arguments in order (a bool as 0 or 1). */
struct HostAbiCall {
  const void* self;
  uint32_t words[5];
};

struct HostAbiMethodLog {
  uint32_t count; /* calls since the last reset */
  struct HostAbiCall first;
  struct HostAbiCall last;
};

/* What the methods answer, asked of the test with plain cdecl functions. */
struct HostAbiAnswers {
  float (*score)(const void* score_part);
  int32_t (*team)(const void* team_part);
  void* (*building)(const void* base, int32_t kind);
  int32_t (*ini_int)(const void* ini, const char* section, const char* key, int32_t default_value);
  int32_t (*ini_bool)(const void* ini, const char* section, const char* key, int32_t default_value);
  const char* (*ini_string)(const void* ini, const char* section, const char* key,
                            const char* default_value, char* buffer, int32_t size);
  void (*position)(const void* object, float xyz[3]);
};

/* The code address of a method, as the host's compiler emitted it. */
void* Host_Abi_Method_Address(enum HostAbiMethod method);

/* Forgets every call and takes the answers (copied). */
void Host_Abi_Reset_Methods(const struct HostAbiAnswers* answers);

const struct HostAbiMethodLog* Host_Abi_Method_Log(enum HostAbiMethod method);

/* Calls a plain __cdecl function of the module with up to four word
   arguments, the way the host's compiler does, and gives the stack shift.
   The first returns EAX, the second the float on the x87 stack. */
uint32_t Host_Abi_Call_Cdecl(void* function, const uint32_t* words, uint32_t count,
                             int32_t* stack_shift);
float Host_Abi_Call_Cdecl_Float(void* function, uint32_t word, int32_t* stack_shift);

#ifdef __cplusplus
}
#endif
