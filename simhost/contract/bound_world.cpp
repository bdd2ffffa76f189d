// The host's player, team, base, game-data and console functions, answering
// from the game world. A method called on an address that is not the part it
// belongs to records an unexpected call and answers garbage.
#include <limits>

#include "simhost/contract/bound_functions.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"

namespace simhost::bound {

namespace {
constexpr int GARBAGE_TEAM = 0x5A5A5A5A;
}

// The command must be a terminated text and not null, since the console builds a std::string from
// it. The answer is 1 for each call.
int HOST_CDECL Host_Console_Input(const char* command) {
  StandIn().call_log.Record("Host_Console_Input", {Word(command)});
  return StandIn().world.Console().Execute(command);
}

PlayerRecord* HOST_CDECL Find_Player_Record(int player_id) {
  StandIn().call_log.Record("Find_Player_Record", {Word(player_id)});
  // An id without a player in the game gives null and no unexpected call, so asking for an absent
  // player is an ordinary question here.
  PlayerModel* player = StandIn().world.Player_In_Game(player_id);
  return player != nullptr ? player->Record() : nullptr;
}

float HOST_THISCALL Read_Player_Score(void* score_part) {
  StandIn().call_log.Record("Read_Player_Score", {Word(score_part)});
  // The answer is taken from the player model that the address is matched to, so an address that
  // matches no model is reported instead of being read as a score.
  const PlayerModel* player = StandIn().world.Player_By_Score_Part(score_part);
  if (player == nullptr) {
    StandIn().call_log.Unexpected("Read_Player_Score on no player record's score part");
    // NaN is unequal to every number and to itself, so the wrong read cannot pass for a real score
    // such as 0.
    return std::numeric_limits<float>::quiet_NaN();
  }
  return player->score;
}

int HOST_THISCALL Read_Player_Team(void* team_part) {
  StandIn().call_log.Record("Read_Player_Team", {Word(team_part)});
  const PlayerModel* player = StandIn().world.Player_By_Team_Part(team_part);
  if (player == nullptr) {
    StandIn().call_log.Unexpected("Read_Player_Team on no player record's team part");
    return GARBAGE_TEAM;
  }
  return player->team;
}

GameData* HOST_CDECL Get_Game_Data() {
  StandIn().call_log.Record("Get_Game_Data");
  return StandIn().world.Game_Data();
}

HostBase* HOST_CDECL Team_Base_Of(int team) {
  StandIn().call_log.Record("Team_Base_Of", {Word(team)});
  return StandIn().world.Base_Of(team);
}

HostObject HOST_THISCALL Find_Base_Building(HostBase* base, int kind) {
  StandIn().call_log.Record("Find_Base_Building", {Word(base), Word(kind)});
  const BaseModel* model = StandIn().world.Base_At(base);
  if (model == nullptr) {
    StandIn().call_log.Unexpected("Find_Base_Building on an address that is no base");
    // The null by itself looks like a building that was not found; the unexpected call in the log
    // is what tells the two apart.
    return nullptr;
  }
  return StandIn().world.Building_In_Base(*model, kind);
}

}  // namespace simhost::bound
