// What the plug-in reads about the game as a whole: the players in it and the
// teams' base buildings.
#include "host/accessors.h"
#include "host/accessors_layout.h"
#include "host/host_build.h"

namespace {

// Whether both building bindings are bound; the module's own exported form
// is Team_Buildings_Readable.
bool Building_Bindings_Bound() {
  return host_bindings.Team_Base_Of != nullptr && host_bindings.Find_Base_Building != nullptr;
}

}  // namespace

uint32_t Game_Player_Count() {
  if (host_bindings.Get_Game_Data == nullptr) return 0;
  const GameData* game = host_bindings.Get_Game_Data();
  // The host keeps its game data for the whole match; should it ever have
  // none, no game is running and nobody is in it.
  return game != nullptr ? game->players_in_game : 0;
}

HostObject Find_Team_Building(int team, int kind) {
  if (!Building_Bindings_Bound()) return nullptr;
  return Find_Bound_Team_Building(team, kind);
}

HostObject Find_Bound_Team_Building(int team, int kind) {
  HostBase* base = host_bindings.Team_Base_Of(team);
  if (base == nullptr) return nullptr;
  return host_bindings.Find_Base_Building(base, kind);
}

bool Game_Data_Readable() { return host_bindings.Get_Game_Data != nullptr; }

bool Team_Buildings_Readable() { return Building_Bindings_Bound(); }
