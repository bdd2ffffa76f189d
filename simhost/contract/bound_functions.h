// The stand-in host's functions behind the fixed host addresses, one per binding
// of the address book, with the binding's calling convention. The host image
// puts a jmp to each at the laid-out build's address (Target_Of).
#pragma once

#include "host/address_book.h"
#include "simhost/contract/binding.h"

namespace simhost::bound {

// Memory: the checking heap (bound_memory.cpp). The array forms are the same
// two operations here, as in every build the plug-in recognises.
void* HOST_CDECL Host_Alloc(uint32_t size);
void HOST_CDECL Host_Free(void* block);
inline constexpr auto& Host_Alloc_Array = Host_Alloc;
inline constexpr auto& Host_Free_Array = Host_Free;

// Console, players, teams, bases, game data (bound_world.cpp).
int HOST_CDECL Host_Console_Input(const char* command);
PlayerRecord* HOST_CDECL Find_Player_Record(int player_id);
float HOST_THISCALL Read_Player_Score(void* score_part);
int HOST_THISCALL Read_Player_Team(void* team_part);
GameData* HOST_CDECL Get_Game_Data();
HostBase* HOST_CDECL Team_Base_Of(int team);
HostObject HOST_THISCALL Find_Base_Building(HostBase* base, int kind);

// INI files (bound_ini.cpp). Get_Ini_Bool answers in AL and leaves garbage
// above it, as a one-byte boolean may; its default arrives as a 32-bit word.
HostIni HOST_CDECL Load_Host_Ini(const char* bare_name);
void HOST_CDECL Release_Host_Ini(HostIni ini);
int HOST_THISCALL Get_Ini_Int(HostIni ini, const char* section, const char* key, int default_value);
uint32_t HOST_THISCALL Get_Ini_Bool(HostIni ini, const char* section, const char* key,
                                    uint32_t default_word);
const char* HOST_THISCALL Get_Ini_String(HostIni ini, const char* section, const char* key,
                                         const char* default_value, char* buffer, int size);

// The stand-in's function for a binding (bound_targets.cpp): the function of
// the binding's own name above.
const void* Target_Of(Binding binding);

}  // namespace simhost::bound
