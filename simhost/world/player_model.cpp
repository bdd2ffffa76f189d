/*
 * Keeps a player as raw memory blocks, with values written at the host's offsets. The name and the
 * soldier reference sit in blocks of their own, so their addresses must be written again whenever
 * those blocks are replaced.
 */
#include "simhost/world/player_model.h"

#include "simhost/world/game_world_layout.h"

namespace simhost {

using namespace world_offsets;

PlayerModel::PlayerModel(int player_id, const std::u16string& name, int team_number)
    : id(player_id), team(team_number), record_(RECORD_SIZE), player_data_(PLAYER_DATA_SIZE) {
  player_data_.Write(PLAYER_DATA_ID, static_cast<int32_t>(player_id));
  Set_Name(name);
  Set_Shots(0);
  record_.Write_Address(RECORD_OBJECT_REFERENCE, nullptr);
}

const void* PlayerModel::Score_Part() const { return record_.Bytes() + RECORD_SCORE_PART; }

const void* PlayerModel::Team_Part() const { return record_.Bytes() + RECORD_TEAM_PART; }

void PlayerModel::Set_Name(const std::u16string& name) {
  // Two bytes per UTF-16 unit plus a terminating zero: a name of 3 units takes 8 bytes, with the
  // zero at offset 6.
  name_ = HostBlock(2 * (name.size() + 1));
  for (size_t i = 0; i < name.size(); ++i) name_.Write(2 * i, static_cast<uint16_t>(name[i]));
  name_.Write(2 * name.size(), static_cast<uint16_t>(0));
  player_data_.Write_Address(PLAYER_DATA_NAME, name_.Address());
}

void PlayerModel::Clear_Name() {
  name_ = HostBlock();
  player_data_.Write_Address(PLAYER_DATA_NAME, nullptr);
}

void PlayerModel::Set_Shots(int shots) { record_.Write(RECORD_SHOTS, static_cast<int32_t>(shots)); }

int PlayerModel::Shots() const { return record_.Read<int32_t>(RECORD_SHOTS); }

void PlayerModel::Set_Soldier(HostObject soldier) {
  if (reference_.Size() == 0) {
    if (soldier == nullptr) return;
    reference_ = HostBlock(REFERENCE_SIZE);
    record_.Write_Address(RECORD_OBJECT_REFERENCE, reference_.Address());
  }
  // Later changes, null included, go through the same reference block, so an address read from the
  // record earlier still leads to the current soldier.
  reference_.Write_Address(REFERENCE_OBJECT, soldier);
  soldier_ = soldier;
}

}  // namespace simhost
