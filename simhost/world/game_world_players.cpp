// The world's players, found by ID and by the parts of their records the
// host's methods are called on, and the game data's count of players in the game.
#include "simhost/world/game_world.h"
#include "simhost/world/game_world_layout.h"

namespace simhost {

using namespace world_offsets;

PlayerRecord* GameWorld::Add_Player(int id, const std::string& name, int team) {
  std::u16string wide;
  // Going through unsigned char keeps bytes above 0x7F positive: 0xE9 becomes 0x00E9, where a
  // signed char would widen to 0xFFE9.
  for (unsigned char byte : name) wide.push_back(byte);
  return Add_Player(id, wide, team);
}

PlayerRecord* GameWorld::Add_Player(int id, const std::u16string& name, int team) {
  // An ID can be used again once Remove_Player has freed it; the player then gets a new model and
  // record.
  if (players_.count(id) != 0) Misuse("player " + std::to_string(id) + " is already in the game");
  auto& player = players_[id];
  player = std::make_unique<PlayerModel>(id, name, team);
  players_by_part_[player->Score_Part()] = player.get();
  players_by_part_[player->Team_Part()] = player.get();
  // Counts on from whatever value stands in the game data, so after Set_Player_Count(40) a joining
  // player makes it 41.
  Set_Player_Count(Player_Count() + 1);
  return player->Record();
}

void GameWorld::Remove_Player(int id) {
  auto found = players_.find(id);
  if (found == players_.end()) Misuse("player " + std::to_string(id) + " is not in the game");
  found->second->in_game = false;
  // Both parts are erased while found->second still owns the model, as the move below leaves it
  // null. The departed model is kept so that record pointers already handed out stay readable
  // until Reset.
  players_by_part_.erase(found->second->Score_Part());
  players_by_part_.erase(found->second->Team_Part());
  departed_players_.push_back(std::move(found->second));
  players_.erase(found);
  Set_Player_Count(Player_Count() - 1);
}

PlayerModel* GameWorld::Player_In_Game(int id) {
  auto found = players_.find(id);
  return found == players_.end() ? nullptr : found->second.get();
}

// For callers that require the player: an ID not in the game aborts, where Player_In_Game answers
// null.
PlayerModel& GameWorld::Player(int id) {
  PlayerModel* player = Player_In_Game(id);
  if (player == nullptr) Misuse("player " + std::to_string(id) + " is not in the game");
  return *player;
}

void GameWorld::Set_Player_Name(int id, const std::u16string& name) { Player(id).Set_Name(name); }

void GameWorld::Clear_Player_Name(int id) { Player(id).Clear_Name(); }

void GameWorld::Set_Score(int id, float score) { Player(id).score = score; }

void GameWorld::Set_Shots(int id, int shots) { Player(id).Set_Shots(shots); }

void GameWorld::Set_Player_Team(int id, int team) { Player(id).team = team; }

PlayerModel* GameWorld::Player_By_Score_Part(const void* address) {
  auto found = players_by_part_.find(address);
  // One map holds both kinds of part, so a hit may be the player's team part; comparing with
  // Score_Part turns that into null.
  if (found == players_by_part_.end() || found->second->Score_Part() != address) return nullptr;
  return found->second;
}

PlayerModel* GameWorld::Player_By_Team_Part(const void* address) {
  auto found = players_by_part_.find(address);
  if (found == players_by_part_.end() || found->second->Team_Part() != address) return nullptr;
  return found->second;
}

void GameWorld::Set_Player_Count(uint32_t count) {
  // The uint32_t type decides the width written: 4 bytes from 544, which end exactly at the
  // block's size of 548.
  game_data_.Write(GAME_DATA_PLAYER_COUNT, count);
}

uint32_t GameWorld::Player_Count() const {
  return game_data_.Read<uint32_t>(GAME_DATA_PLAYER_COUNT);
}

GameData* GameWorld::Game_Data() {
  return game_data_present_ ? static_cast<GameData*>(game_data_.Address()) : nullptr;
}

}  // namespace simhost
