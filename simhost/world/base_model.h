// A team's base as the host keeps it: a block the plug-in only hands back to
// Find_Base_Building, and the buildings the host finds in it by kind.
#pragma once

#include <vector>

#include "host/host_types.h"
#include "simhost/process/host_block.h"
#include "simhost/world/game_object_model.h"
#include "simhost/world/game_world_layout.h"

namespace simhost {

struct BaseModel {
  explicit BaseModel(int team_number) : team(team_number), block(world_offsets::BASE_SIZE) {}
  HostBase* Handle() const { return static_cast<HostBase*>(block.Address()); }
  int team;
  HostBlock block;
  // The models themselves, so a search by kind needs no look-up by address.
  std::vector<GameObjectModel*> buildings;
};

}  // namespace simhost
