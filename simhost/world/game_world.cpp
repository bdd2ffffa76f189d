// The world's game objects, their scripts and the host's liveness answers.
#include "simhost/world/game_world.h"

#include <cstdio>
#include <cstdlib>

#include "simhost/world/game_world_layout.h"

namespace simhost {

namespace {
// A live object's Is_Live_Object answer: nonzero, but zero in its low byte,
// so a reading narrower than 32 bits takes it for dead.
constexpr uint32_t LIVE_ANSWER = 0x100;
}  // namespace

GameWorld::GameWorld() { Reset(); }

// The address map, the recent slots and the bases hold plain pointers to models that objects_
// owns, so all of them are emptied together. A slot left filled would still answer, since
// Object_At looks there before the map, and would give a pointer to a destroyed model.
void GameWorld::Reset() {
  objects_by_address_.clear();
  for (RecentObject& recent : recent_objects_) recent = RecentObject{nullptr, nullptr};
  objects_.clear();
  players_.clear();
  players_by_part_.clear();
  departed_players_.clear();
  bases_.clear();
  host_own_scripts_.clear();
  game_data_ = HostBlock(world_offsets::GAME_DATA_SIZE);
  Set_Player_Count(0);
  game_data_present_ = true;
  empty_handle_live_ = false;
  console_.Reset();
}

void GameWorld::Misuse(const std::string& what) {
  std::fprintf(stderr, "simhost: game world: %s\n", what.c_str());
  std::abort();
}

HostObject GameWorld::Add_Object(ObjectKind kind, int team, Vector3 position, float facing) {
  objects_.push_back(std::make_unique<GameObjectModel>(kind, team, position, facing));
  // Each model sits behind a unique_ptr, so it stays in place while objects_ grows and the plain
  // pointers kept elsewhere hold until Reset.
  GameObjectModel& object = *objects_.back();
  objects_by_address_[object.Handle()] = &object;
  return object.Handle();
}

// An unknown player ID aborts in Player before any object is made. The team is copied at this
// moment, so a later Set_Player_Team leaves the soldier's own team as it was.
HostObject GameWorld::Add_Soldier(int player_id, Vector3 position, float facing) {
  PlayerModel& player = Player(player_id);
  HostObject soldier = Add_Object(ObjectKind::Soldier, player.team, position, facing);
  GameObjectModel& object = Object(soldier);
  object.player_controlled = true;
  object.player_id = player_id;
  object.Set_Player_Data(player.Player_Data());
  player.Set_Soldier(soldier);
  return soldier;
}

HostObject GameWorld::Add_Bot_Soldier(int team, Vector3 position, float facing) {
  return Add_Object(ObjectKind::Soldier, team, position, facing);
}

HostObject GameWorld::Add_Vehicle(int team, Vector3 position, float facing) {
  return Add_Object(ObjectKind::Vehicle, team, position, facing);
}

HostObject GameWorld::Add_Plain_Object(int team, Vector3 position) {
  return Add_Object(ObjectKind::Plain, team, position, 0.0f);
}

// Only marks the object as gone: its model stays in objects_ and in the address map, so a stale
// handle still resolves. Answer_Is_Live and Building_In_Base go by the live flag instead.
void GameWorld::Remove_Object(HostObject handle) {
  GameObjectModel& object = Object(handle);
  object.live = false;
  for (auto& [id, player] : players_) {
    if (player->Soldier() == handle) player->Set_Soldier(nullptr);
  }
}

GameObjectModel* GameWorld::Look_Up_Object(const void* address) {
  auto found = objects_by_address_.find(address);
  if (found == objects_by_address_.end()) return nullptr;
  // Must be the same hash as in Object_At, or the filled slot would not be the one looked at next
  // time. The 32-bit product wraps and its top 8 bits give a slot from 0 to 255: address 0x10000
  // gives 0x79B10000, slot 121. A miss is not stored, since it would hide an object created later
  // at that address.
  const auto key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
  recent_objects_[(key * 2654435761u) >> 24] = RecentObject{address, found->second};
  return found->second;
}

GameObjectModel& GameWorld::Object(HostObject handle) {
  GameObjectModel* object = Object_At(handle);
  // Misuse does not return, so the line below never dereferences null. An object already taken out
  // of the game passes this check.
  if (object == nullptr) Misuse("no game object at this handle");
  return *object;
}

void GameWorld::Set_Position(HostObject object, Vector3 position) {
  Object(object).position = position;
}

void GameWorld::Set_Facing(HostObject object, float facing) { Object(object).facing = facing; }

void GameWorld::Set_Object_Team(HostObject object, int team) { Object(object).team = team; }

void GameWorld::Set_Player_Controlled(HostObject object, bool controlled) {
  Object(object).player_controlled = controlled;
}

void GameWorld::Set_Building_Destroyed(HostObject building, bool destroyed) {
  GameObjectModel& object = Object(building);
  if (object.Kind() != ObjectKind::Building) Misuse("only a building can be destroyed");
  object.Set_Destroyed(destroyed);
}

void GameWorld::Add_Script(HostObject object, void* script) { Object(object).Add_Script(script); }

void GameWorld::Remove_Script(HostObject object, void* script) {
  if (!Object(object).Remove_Script(script)) Misuse("the script is not on this object");
}

// The world owns the script and the object gets its address. Taking it off the object therefore
// leaves it findable through Host_Own_Script_At until Reset.
void* GameWorld::Add_Host_Script(HostObject object, const std::string& name) {
  host_own_scripts_.push_back(std::make_unique<HostOwnScript>(name));
  void* script = host_own_scripts_.back()->Address();
  Add_Script(object, script);
  return script;
}

void* GameWorld::Add_Nameless_Host_Script(HostObject object) {
  host_own_scripts_.push_back(std::make_unique<HostOwnScript>(std::nullopt));
  void* script = host_own_scripts_.back()->Address();
  Add_Script(object, script);
  return script;
}

const std::vector<void*>& GameWorld::Scripts_On(HostObject object) {
  return Object(object).Scripts();
}

void GameWorld::Force_Script_Count(HostObject object, int32_t count) {
  Object(object).Force_Script_Count(count);
}

const HostOwnScript* GameWorld::Host_Own_Script_At(const void* address) const {
  for (const auto& script : host_own_scripts_) {
    if (script->Address() == address) return script.get();
  }
  return nullptr;
}

void GameWorld::Live_For_Checks(HostObject object, int checks) {
  Object(object).live_checks_left = checks;
}

uint32_t GameWorld::Answer_Is_Live(const void* address) {
  // Answered before the lookup because Object_At gives null for the empty handle, which would
  // leave empty_handle_live_ without effect.
  if (address == nullptr) return empty_handle_live_ ? LIVE_ANSWER : 0;
  GameObjectModel* object = Object_At(address);
  if (object == nullptr || !object->live) return 0;
  // After Live_For_Checks(object, 2) two calls answer live, taking the count from 2 to 0, and the
  // third removes the object and answers 0. At -1 neither test applies, so there is no limit.
  if (object->live_checks_left == 0) {
    Remove_Object(object->Handle());
    return 0;
  }
  if (object->live_checks_left > 0) --object->live_checks_left;
  return LIVE_ANSWER;
}

}  // namespace simhost
