// The world's team bases and the buildings the host finds in them by kind.
#include "simhost/world/game_world.h"
#include "simhost/world/game_world_layout.h"

namespace simhost {

HostObject GameWorld::Add_Building(int team, int kind, Vector3 position) {
  HostObject building = Add_Object(ObjectKind::Building, team, position, 0.0f);
  Object(building).building_kind = kind;
  auto& base = bases_[team];
  if (base == nullptr) base = std::make_unique<BaseModel>(team);
  base->buildings.push_back(&Object(building));
  return building;
}

HostBase* GameWorld::Base_Of(int team) {
  auto found = bases_.find(team);
  return found == bases_.end() ? nullptr : found->second->Handle();
}

BaseModel* GameWorld::Base_At(const void* address) {
  for (auto& [team, base] : bases_) {
    if (base->Handle() == address) return base.get();
  }
  return nullptr;
}

HostObject GameWorld::Building_In_Base(const BaseModel& base, int kind) {
  // The first building of the kind still in the game; a destroyed building
  // stays in its base, one taken out of the game does not.
  for (const GameObjectModel* building : base.buildings) {
    if (building->live && building->building_kind == kind) return building->Handle();
  }
  return nullptr;
}

}  // namespace simhost
