// The host's 28-byte standard-library string object found inside host records.
#pragma once

#include "host/abi.h"

struct HostString {
  uint32_t reserved;  // left alone
  union {
    char in_place[16];  // while capacity < 16: the characters and a NUL
    char* buffer;       // otherwise: address of the characters
  } text;
  uint32_t length;    // in characters
  uint32_t capacity;  // 15 for an empty string held in place
};
static_assert(sizeof(HostString) == 28);
static_assert(offsetof(HostString, text) == 4);
static_assert(offsetof(HostString, length) == 20);
static_assert(offsetof(HostString, capacity) == 24);

constexpr uint32_t HOST_STRING_IN_PLACE_CAPACITY = 15;

// Characters of a host string, wherever they are held.
const char* Host_String_Text(const HostString& string);

// Assigns a text the way the host's string type does: up to 15 characters in
// place, longer ones in a buffer from Host_Alloc; a replaced buffer goes back
// through Host_Free. When no buffer can be had the string keeps its old value.
void Assign_Host_String(HostString& string, const char* text);
