// The world's players: their host records, their data and the game data's
// count of players in the game.
#include "simhost/game_world.h"
#include "simhost/game_world_layout.h"

namespace simhost {

using namespace world_offsets;

PlayerModel::PlayerModel(int player_id, const std::u16string& name, int team_number)
    : id(player_id), team(team_number), record_(RECORD_SIZE), player_data_(PLAYER_DATA_SIZE) {
  // The id is stored twice: as the model's own field and in the player data block, where it is
  // written as 32 bits.
  player_data_.Write(PLAYER_DATA_ID, static_cast<int32_t>(player_id));
  Set_Name(name);
  Set_Shots(0);
  // A null reference marks a player who has had no soldier yet; Set_Soldier fills it in.
  record_.Write_Address(RECORD_OBJECT_REFERENCE, nullptr);
}

const void* PlayerModel::Score_Part() const { return record_.Bytes() + RECORD_SCORE_PART; }

const void* PlayerModel::Team_Part() const { return record_.Bytes() + RECORD_TEAM_PART; }

void PlayerModel::Set_Name(const std::u16string& name) {
  // The block holds 16-bit units plus a terminator: three letters take 2 * (3 + 1) = 8 bytes, with
  // the terminator at offset 6.
  name_ = HostBlock(2 * (name.size() + 1));
  for (size_t i = 0; i < name.size(); ++i) name_.Write(2 * i, static_cast<uint16_t>(name[i]));
  name_.Write(2 * name.size(), static_cast<uint16_t>(0));
  // Each rename makes a new block, so the pointer in the player data has to follow it.
  player_data_.Write_Address(PLAYER_DATA_NAME, name_.Address());
}

void PlayerModel::Clear_Name() {
  // This leaves a null name pointer, unlike Set_Name with an empty string, which points at a lone
  // terminator.
  name_ = HostBlock();
  player_data_.Write_Address(PLAYER_DATA_NAME, nullptr);
}

void PlayerModel::Set_Shots(int shots) { record_.Write(RECORD_SHOTS, static_cast<int32_t>(shots)); }

int PlayerModel::Shots() const { return record_.Read<int32_t>(RECORD_SHOTS); }

void PlayerModel::Set_Soldier(HostObject soldier) {
  // The reference block is made for the first real soldier. From then on the record keeps pointing
  // at it, and a null soldier only empties the object field inside.
  if (reference_.Size() == 0) {
    if (soldier == nullptr) return;
    reference_ = HostBlock(REFERENCE_SIZE);
    record_.Write_Address(RECORD_OBJECT_REFERENCE, reference_.Address());
  }
  reference_.Write_Address(REFERENCE_OBJECT, soldier);
  soldier_ = soldier;
}

PlayerRecord* GameWorld::Add_Player(int id, const std::string& name, int team) {
  std::u16string wide;
  // Bytes are widened one by one, not decoded as UTF-8. The unsigned type keeps 0xE9 at 0x00E9
  // instead of sign-extending it to 0xFFE9.
  for (unsigned char byte : name) wide.push_back(byte);
  return Add_Player(id, wide, team);
}

PlayerRecord* GameWorld::Add_Player(int id, const std::u16string& name, int team) {
  if (players_.count(id) != 0) Misuse("player " + std::to_string(id) + " is already in the game");
  auto& player = players_[id];
  player = std::make_unique<PlayerModel>(id, name, team);
  // The count is a field of the game data, not the size of players_, so joining and leaving must
  // each adjust it.
  Set_Player_Count(Player_Count() + 1);
  return player->Record();
}

void GameWorld::Remove_Player(int id) {
  auto found = players_.find(id);
  if (found == players_.end()) Misuse("player " + std::to_string(id) + " is not in the game");
  found->second->in_game = false;
  // The model moves to departed_players_ before the erase, so its blocks outlive the player's stay
  // in the game.
  departed_players_.push_back(std::move(found->second));
  players_.erase(found);
  Set_Player_Count(Player_Count() - 1);
}

PlayerModel* GameWorld::Player_In_Game(int id) {
  auto found = players_.find(id);
  return found == players_.end() ? nullptr : found->second.get();
}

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

// Matches by address among the players still in the game; a departed player's part gives null.
PlayerModel* GameWorld::Player_By_Score_Part(const void* address) {
  for (auto& [id, player] : players_) {
    if (player->Score_Part() == address) return player.get();
  }
  return nullptr;
}

PlayerModel* GameWorld::Player_By_Team_Part(const void* address) {
  for (auto& [id, player] : players_) {
    if (player->Team_Part() == address) return player.get();
  }
  return nullptr;
}

void GameWorld::Set_Player_Count(uint32_t count) {
  game_data_.Write(GAME_DATA_PLAYER_COUNT, count);
}

uint32_t GameWorld::Player_Count() const {
  return game_data_.Read<uint32_t>(GAME_DATA_PLAYER_COUNT);
}

// With game_data_present_ off the caller gets null, while the player count can still be read and
// written here.
GameData* GameWorld::Game_Data() {
  return game_data_present_ ? static_cast<GameData*>(game_data_.Address()) : nullptr;
}

}  // namespace simhost
