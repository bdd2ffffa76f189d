// The host's player, team, base, game-data and console functions.
// Placeholder: records the call; the game world answers here once it exists.
#include "simhost/bound_functions.h"
#include "simhost/call_log.h"

namespace simhost::bound {

int HOST_CDECL Host_Console_Input(const char* command) {
  CallLog::Instance().Record("Host_Console_Input", {Word(command)});
  return 0;
}

PlayerRecord* HOST_CDECL Find_Player_Record(int player_id) {
  CallLog::Instance().Record("Find_Player_Record", {Word(player_id)});
  return nullptr;
}

float HOST_THISCALL Read_Player_Score(void* score_part) {
  CallLog::Instance().Record("Read_Player_Score", {Word(score_part)});
  return 0.0f;
}

int HOST_THISCALL Read_Player_Team(void* team_part) {
  CallLog::Instance().Record("Read_Player_Team", {Word(team_part)});
  return 0;
}

GameData* HOST_CDECL Get_Game_Data() {
  CallLog::Instance().Record("Get_Game_Data");
  return nullptr;
}

HostBase* HOST_CDECL Team_Base_Of(int team) {
  CallLog::Instance().Record("Team_Base_Of", {Word(team)});
  return nullptr;
}

HostObject HOST_THISCALL Find_Base_Building(HostBase* base, int kind) {
  CallLog::Instance().Record("Find_Base_Building", {Word(base), Word(kind)});
  return nullptr;
}

}  // namespace simhost::bound
