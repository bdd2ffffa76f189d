// The address book: every host function the plug-in reaches at a fixed address,
// per host build, with its calling convention. The plug-in binds from it and the
// stand-in host places its own functions at the same addresses.
//
// Known host addresses: the four memory operations and Find_Player_Record.
// The others are placeholders fixed here once, each with the signature of the
// code expected at its address: the plug-in binds a placeholder only where the
// host's code begins with it, so on a real server, whose code there is other,
// a placeholder stays empty and is never called. A maintainer with the real
// host executables confirms a row here and nowhere else.
#pragma once

#include "host/host_types.h"

using Host_Alloc_Fn = void*(HOST_CDECL*)(uint32_t size);
using Host_Free_Fn = void(HOST_CDECL*)(void* block);
using Host_Console_Input_Fn = int(HOST_CDECL*)(const char* command);
using Find_Player_Record_Fn = PlayerRecord*(HOST_CDECL*)(int player_id);
// Called on the record's score part (record + 4).
using Read_Player_Score_Fn = float(HOST_THISCALL*)(void* score_part);
// Called on the record's team part (record + 1900).
using Read_Player_Team_Fn = int(HOST_THISCALL*)(void* team_part);
using Get_Game_Data_Fn = GameData*(HOST_CDECL*)();
using Team_Base_Of_Fn = HostBase*(HOST_CDECL*)(int team);
using Find_Base_Building_Fn = HostObject(HOST_THISCALL*)(HostBase* base, int kind);
using Load_Host_Ini_Fn = HostIni(HOST_CDECL*)(const char* bare_name);
using Release_Host_Ini_Fn = void(HOST_CDECL*)(HostIni ini);
using Get_Ini_Int_Fn = int(HOST_THISCALL*)(HostIni ini, const char* section, const char* key,
                                           int default_value);
// The bool goes as a 32-bit word; only AL of the result is the answer.
using Get_Ini_Bool_Fn = bool(HOST_THISCALL*)(HostIni ini, const char* section, const char* key,
                                             bool default_value);
using Get_Ini_String_Fn = const char*(HOST_THISCALL*)(HostIni ini, const char* section,
                                                      const char* key, const char* default_value,
                                                      char* buffer, int size);

// An empty binding: the build has no value for it.
constexpr uint32_t HOST_ADDRESS_EMPTY = 0;

// The bytes the host's code is expected to begin with at a binding's address
// in one build. A known address has none to check: it is bound as it is.
struct CodeSignature {
  uint8_t length;  // 0: a known address
  uint8_t bytes[15];
};

// The host's own function at that address, confirmed against its executable.
inline constexpr CodeSignature KNOWN_ADDRESS{0, {}};
// A placeholder: bound only where the code there begins with these 8 bytes, a
// short jump over the six marker bytes "STILLM". Only the stand-in host lays
// them out; a real server has other code there, so the binding stays empty.
inline constexpr CodeSignature PLACEHOLDER_CODE{8, {0xEB, 0x06, 'S', 'T', 'I', 'L', 'L', 'M'}};
// Beside HOST_ADDRESS_EMPTY: the build has no function to look at.
inline constexpr CodeSignature NO_CODE{0, {}};

// X(binding, function type, build 0 address, its signature, build 1 ..., build 4 ...).
// Builds 2 and 3 have no values. A maintainer who confirms a row against the
// real host executable replaces that row's address and signature, and nothing
// else: KNOWN_ADDRESS, or the first bytes of the real function as a signature
// of its own (the stand-in host then needs a layout for it, see
// simhost/process/host_image.cpp).
#define STILLMARK_HOST_BINDINGS(X)                                                                 \
  X(Host_Alloc, Host_Alloc_Fn, 0x672B70, KNOWN_ADDRESS, 0x672410, KNOWN_ADDRESS, 0x7A783D,         \
    KNOWN_ADDRESS)                                                                                 \
  X(Host_Alloc_Array, Host_Alloc_Fn, 0x672B70, KNOWN_ADDRESS, 0x672410, KNOWN_ADDRESS, 0x7A783D,   \
    KNOWN_ADDRESS)                                                                                 \
  X(Host_Free, Host_Free_Fn, 0x672C80, KNOWN_ADDRESS, 0x672520, KNOWN_ADDRESS, 0x7A7866,           \
    KNOWN_ADDRESS)                                                                                 \
  X(Host_Free_Array, Host_Free_Fn, 0x672C80, KNOWN_ADDRESS, 0x672520, KNOWN_ADDRESS, 0x7A7866,     \
    KNOWN_ADDRESS)                                                                                 \
  X(Host_Console_Input, Host_Console_Input_Fn, 0x4287E0, PLACEHOLDER_CODE, 0x428570,               \
    PLACEHOLDER_CODE, HOST_ADDRESS_EMPTY, NO_CODE)                                                 \
  X(Find_Player_Record, Find_Player_Record_Fn, 0x4157E0, KNOWN_ADDRESS, 0x4157E0, KNOWN_ADDRESS,   \
    HOST_ADDRESS_EMPTY, NO_CODE)                                                                   \
  X(Read_Player_Score, Read_Player_Score_Fn, 0x4160A0, PLACEHOLDER_CODE, 0x4160A0,                 \
    PLACEHOLDER_CODE, HOST_ADDRESS_EMPTY, NO_CODE)                                                 \
  X(Read_Player_Team, Read_Player_Team_Fn, 0x416150, PLACEHOLDER_CODE, 0x416150, PLACEHOLDER_CODE, \
    HOST_ADDRESS_EMPTY, NO_CODE)                                                                   \
  X(Get_Game_Data, Get_Game_Data_Fn, 0x477CA0, PLACEHOLDER_CODE, 0x477A30, PLACEHOLDER_CODE,       \
    HOST_ADDRESS_EMPTY, NO_CODE)                                                                   \
  X(Team_Base_Of, Team_Base_Of_Fn, 0x4A5C30, PLACEHOLDER_CODE, 0x4A59C0, PLACEHOLDER_CODE,         \
    HOST_ADDRESS_EMPTY, NO_CODE)                                                                   \
  X(Find_Base_Building, Find_Base_Building_Fn, 0x4A6E10, PLACEHOLDER_CODE, 0x4A6BA0,               \
    PLACEHOLDER_CODE, HOST_ADDRESS_EMPTY, NO_CODE)                                                 \
  X(Load_Host_Ini, Load_Host_Ini_Fn, 0x5B4A20, PLACEHOLDER_CODE, 0x5B42C0, PLACEHOLDER_CODE,       \
    HOST_ADDRESS_EMPTY, NO_CODE)                                                                   \
  X(Release_Host_Ini, Release_Host_Ini_Fn, 0x5B4B40, PLACEHOLDER_CODE, 0x5B43E0, PLACEHOLDER_CODE, \
    HOST_ADDRESS_EMPTY, NO_CODE)                                                                   \
  X(Get_Ini_Int, Get_Ini_Int_Fn, 0x5B6F10, PLACEHOLDER_CODE, 0x5B67B0, PLACEHOLDER_CODE,           \
    HOST_ADDRESS_EMPTY, NO_CODE)                                                                   \
  X(Get_Ini_Bool, Get_Ini_Bool_Fn, 0x5B7230, PLACEHOLDER_CODE, 0x5B6AD0, PLACEHOLDER_CODE,         \
    HOST_ADDRESS_EMPTY, NO_CODE)                                                                   \
  X(Get_Ini_String, Get_Ini_String_Fn, 0x5B6B80, PLACEHOLDER_CODE, 0x5B6420, PLACEHOLDER_CODE,     \
    HOST_ADDRESS_EMPTY, NO_CODE)

// Host builds: the index of every per-build table. 6 means none detected.
constexpr int32_t HOST_BUILD_COUNT = 5;
constexpr int32_t HOST_BUILD_NONE = 6;

// What the address book says of a binding in one build.
enum class AddressKind : uint8_t {
  NONE,         // no address: the binding stays empty
  KNOWN,        // the host's own function: bound as it is
  PLACEHOLDER,  // bound only where the code begins with the row's signature
};

// Per-build table of one binding, indexed by the host build: the address and
// the signature of the code expected there.
struct HostAddressTable {
  uint32_t by_build[HOST_BUILD_COUNT];
  CodeSignature code_by_build[HOST_BUILD_COUNT];

  constexpr AddressKind Kind(int32_t build) const {
    if (build < 0 || build >= HOST_BUILD_COUNT || by_build[build] == HOST_ADDRESS_EMPTY) {
      return AddressKind::NONE;
    }
    return code_by_build[build].length == 0 ? AddressKind::KNOWN : AddressKind::PLACEHOLDER;
  }
};

// Whether code begins with the signature, byte for byte; true for a known
// address. The caller has made sure that length bytes can be read.
constexpr bool Code_Begins_With(const uint8_t* code, const CodeSignature& signature) {
  for (uint8_t i = 0; i < signature.length; ++i) {
    if (code[i] != signature.bytes[i]) return false;
  }
  return true;
}

namespace address_book {
#define STILLMARK_ADDRESS_ROW(name, type, b0, sig0, b1, sig1, b4, sig4)                        \
  inline constexpr HostAddressTable name{{b0, b1, HOST_ADDRESS_EMPTY, HOST_ADDRESS_EMPTY, b4}, \
                                         {sig0, sig1, NO_CODE, NO_CODE, sig4}};
STILLMARK_HOST_BINDINGS(STILLMARK_ADDRESS_ROW)
#undef STILLMARK_ADDRESS_ROW
}  // namespace address_book

// The 19 bytes at each probe address that identify a recognised host build.
inline constexpr uint8_t HostBuildSignature[19] = {0x6A, 0x40, 0xFF, 0x74, 0x24, 0x0C, 0xFF,
                                                   0x74, 0x24, 0x0C, 0xE8, 0xC0, 0xFF, 0xFF,
                                                   0xFF, 0x83, 0xC4, 0x0C, 0xC3};

struct HostBuildProbe {
  uint32_t address;
  int32_t build;
};

// Tried in this order; a later match overrides an earlier one.
inline constexpr HostBuildProbe HOST_BUILD_PROBES[3] = {
    {0x78CE49, 0},
    {0x78C6E9, 1},
    {0x78790C, 4},
};

// The range of the host executable's image, where every address above lies.
constexpr uint32_t HOST_IMAGE_BASE = 0x400000;
constexpr uint32_t HOST_IMAGE_CODE_START = 0x401000;
constexpr uint32_t HOST_IMAGE_END = 0x800000;
