// The moved layout: where the stand-in lays each function that a build does
// not bind at a known address (every placeholder of builds 0 and 1, and in
// build 4 the player look-up too), as if a host update had moved them all. The
// book's placeholder addresses then hold a real server's code, so the plug-in
// finds these functions only through rows of stillmark_addresses.ini.
//
// Each moved function is laid out as
//
//   address - 8:  5E 5B 8B E5 5D C3 CC CC   the end of the function before it
//                                          (pop esi; pop ebx; mov esp, ebp;
//                                          pop ebp; ret) and two bytes of padding
//   address:      EB 0A 4D 4F 56 45 44 nn   a short jump over ten bytes: "MOVED",
//                 mm 90 90 90               the row's number nn (1 to 12) and
//                                          its complement mm, then nops
//   address + 12: E9 rel32                 the jmp to the stand-in's function
//
// so a call at the address runs through the short jump, the first eight bytes
// are the function's own (no other function's begin so), and the eight bytes
// "EB 0A 4D 4F 56 45 44 ??" with the number left open match all twelve.
#pragma once

#include <cstddef>
#include <cstdint>

#include "simhost/contract/binding.h"

namespace simhost {

struct MovedFunction {
  Binding binding;
  uint32_t address;
};

// Every function the moved layout can move, with its address, in the address
// book's order (the memory operations are known in every build and never move).
inline constexpr MovedFunction MOVED_FUNCTIONS[] = {
    {Binding::Host_Console_Input, 0x42C230}, {Binding::Find_Player_Record, 0x419230},
    {Binding::Read_Player_Score, 0x419AF0},  {Binding::Read_Player_Team, 0x419BA0},
    {Binding::Get_Game_Data, 0x47B6F0},      {Binding::Team_Base_Of, 0x4A9680},
    {Binding::Find_Base_Building, 0x4AA860}, {Binding::Load_Host_Ini, 0x5B8470},
    {Binding::Release_Host_Ini, 0x5B8590},   {Binding::Get_Ini_Int, 0x5BA960},
    {Binding::Get_Ini_Bool, 0x5BAC80},       {Binding::Get_Ini_String, 0x5BA5D0},
};
inline constexpr size_t MOVED_FUNCTION_COUNT = sizeof(MOVED_FUNCTIONS) / sizeof(MOVED_FUNCTIONS[0]);

// The bytes before a moved function, and the function's own first bytes
// before its jmp.
inline constexpr uint32_t MOVED_LEAD_BYTES = 8;
inline constexpr uint8_t MOVED_LEAD[MOVED_LEAD_BYTES] = {0x5E, 0x5B, 0x8B, 0xE5,
                                                         0x5D, 0xC3, 0xCC, 0xCC};
inline constexpr uint32_t MOVED_CODE_BYTES = 12;

struct MovedCode {
  uint8_t bytes[MOVED_CODE_BYTES];
};

// The first bytes of the moved function at index (0 to MOVED_FUNCTION_COUNT - 1).
constexpr MovedCode Moved_Code(size_t index) {
  const uint8_t number = static_cast<uint8_t>(index + 1);
  return MovedCode{{0xEB, 0x0A, 'M', 'O', 'V', 'E', 'D', number, static_cast<uint8_t>(~number),
                    0x90, 0x90, 0x90}};
}

// The moved function of a binding; null when the binding never moves.
constexpr const MovedFunction* Moved_Function_Of(Binding binding) {
  for (const MovedFunction& moved : MOVED_FUNCTIONS) {
    if (moved.binding == binding) return &moved;
  }
  return nullptr;
}

// Its index in MOVED_FUNCTIONS (for Moved_Code); MOVED_FUNCTION_COUNT for none.
constexpr size_t Moved_Index_Of(Binding binding) {
  for (size_t i = 0; i < MOVED_FUNCTION_COUNT; ++i) {
    if (MOVED_FUNCTIONS[i].binding == binding) return i;
  }
  return MOVED_FUNCTION_COUNT;
}

// Whether the moved layout moves the binding in a build: a recognised build
// that has no known address for it.
constexpr bool Moves_In(Binding binding, int build) {
  return build >= 0 && build < HOST_BUILD_COUNT && Moved_Function_Of(binding) != nullptr &&
         Binding_Kind(binding, build) != AddressKind::KNOWN;
}

}  // namespace simhost
