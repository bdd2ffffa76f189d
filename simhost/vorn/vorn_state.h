// What the stand-in extension library remembers, as one plain record that the
// stand-in host reads through the library's extra export Vorn_State. Plain
// fixed-size fields only: the library and the host are separate modules.
#pragma once

#include <cstdint>

#include "host/abi.h"

namespace vorn {

constexpr uint32_t MAX_CALLS = 512;
constexpr uint32_t NAME_BYTES = 48;
constexpr uint32_t DATA_TEXT_BYTES = 16;

enum CallKind : uint32_t {
  CALL_OBJECT_CREATE_HOOK = 1,  // words[0]: the hook record's address
  CALL_PURCHASE_MONITOR = 2,    // words[0]: the handler, words[1]: the data text's address
  CALL_OTHER_HOOK = 3,          // words[0]: the handler, words[1]: the second word
  CALL_OTHER = 4,               // no arguments kept
  CALL_REMOVAL = 5,             // words[0]: the registration id handed back
};

struct Call {
  char entry_point[NAME_BYTES];
  uint32_t kind;
  uint32_t words[2];
  char data_text[DATA_TEXT_BYTES];  // a purchase monitor's data text, copied when registered
  uint32_t id;                      // a registration's: the id the library answered with
  uint32_t withdrawn;               // a registration's: nonzero once its id came back
  uint32_t refused;  // a removal's: nonzero when its id was never given by the entry point
                     // of its kind, or was given back already; nothing was removed
};

// Told about every call as it happens (the host's call log), or null.
using Report_Fn = void(HOST_CDECL*)(const Call* call);

struct State {
  Report_Fn report;
  uint32_t call_count;  // calls kept in calls[], in order
  uint32_t dropped;     // calls beyond MAX_CALLS
  uint32_t next_registration_id;
  Call calls[MAX_CALLS];
};

using Vorn_State_Fn = State*(HOST_CDECL*)();

}  // namespace vorn
