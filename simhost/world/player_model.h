// One player as the host keeps it: the host's player record, the player's data
// and the reference to the current soldier, laid out at the host's offsets,
// with the state the host answers through its methods (score and team).
#pragma once

#include <string>

#include "host/host_types.h"
#include "simhost/process/host_block.h"

namespace simhost {

class PlayerModel {
 public:
  PlayerModel(int id, const std::u16string& name, int team);

  PlayerRecord* Record() const { return static_cast<PlayerRecord*>(record_.Address()); }
  const void* Player_Data() const { return player_data_.Address(); }
  const void* Score_Part() const;
  const void* Team_Part() const;

  // The name at 1880; a missing name leaves the address empty.
  void Set_Name(const std::u16string& name);
  void Clear_Name();
  // The shots count at 48.
  void Set_Shots(int shots);
  int Shots() const;
  // The current soldier behind the reference at 20. The reference is made with
  // the first soldier; until then the record's reference address is empty.
  void Set_Soldier(HostObject soldier);
  HostObject Soldier() const { return soldier_; }

  int id;
  int team;
  float score = 0.0f;
  bool in_game = true;

 private:
  HostBlock record_;
  HostBlock player_data_;
  HostBlock reference_;
  HostBlock name_;
  HostObject soldier_ = nullptr;
};

}  // namespace simhost
