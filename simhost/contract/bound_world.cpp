// The host's player, team, base, game-data and console functions, answering
// from the game world. A method called on an address that is not the part it
// belongs to records an unexpected call and answers garbage.
#include <limits>

#include "simhost/contract/bound_functions.h"
#include "simhost/process/call_log.h"
#include "simhost/world/game_world.h"

namespace simhost::bound {

namespace {
constexpr int GARBAGE_TEAM = 0x5A5A5A5A;
}

int HOST_CDECL Host_Console_Input(const char* command) {
  CallLog::Instance().Record("Host_Console_Input", {Word(command)});
  return World().Console().Execute(command);
}

PlayerRecord* HOST_CDECL Find_Player_Record(int player_id) {
  CallLog::Instance().Record("Find_Player_Record", {Word(player_id)});
  PlayerModel* player = World().Player_In_Game(player_id);
  return player != nullptr ? player->Record() : nullptr;
}

float HOST_THISCALL Read_Player_Score(void* score_part) {
  CallLog::Instance().Record("Read_Player_Score", {Word(score_part)});
  const PlayerModel* player = World().Player_By_Score_Part(score_part);
  if (player == nullptr) {
    CallLog::Instance().Unexpected("Read_Player_Score on no player record's score part");
    return std::numeric_limits<float>::quiet_NaN();
  }
  return player->score;
}

int HOST_THISCALL Read_Player_Team(void* team_part) {
  CallLog::Instance().Record("Read_Player_Team", {Word(team_part)});
  const PlayerModel* player = World().Player_By_Team_Part(team_part);
  if (player == nullptr) {
    CallLog::Instance().Unexpected("Read_Player_Team on no player record's team part");
    return GARBAGE_TEAM;
  }
  return player->team;
}

GameData* HOST_CDECL Get_Game_Data() {
  CallLog::Instance().Record("Get_Game_Data");
  return World().Game_Data();
}

HostBase* HOST_CDECL Team_Base_Of(int team) {
  CallLog::Instance().Record("Team_Base_Of", {Word(team)});
  return World().Base_Of(team);
}

HostObject HOST_THISCALL Find_Base_Building(HostBase* base, int kind) {
  CallLog::Instance().Record("Find_Base_Building", {Word(base), Word(kind)});
  const BaseModel* model = World().Base_At(base);
  if (model == nullptr) {
    CallLog::Instance().Unexpected("Find_Base_Building on an address that is no base");
    return nullptr;
  }
  return World().Building_In_Base(*model, kind);
}

}  // namespace simhost::bound
