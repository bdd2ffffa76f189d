/*
 * Builds game objects as raw memory blocks that the module reads by byte offset and calls through
 * a table of slots. The table starts as traps that record an unexpected call, with the three view
 * slots replaced by working ones. A view call finds the model through the world by the block's
 * address, then asks it for the view of that kind. The script list lives in a vector and is
 * written out to the block after each change.
 */
#include "simhost/world/game_object_model.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"
#include "simhost/world/game_world_layout.h"

namespace simhost {

namespace {

using namespace world_offsets;

constexpr uint8_t DESTROYED_BYTE = 0x40;

// One trap per slot, thiscall with no arguments as every object slot is, so a
// recorded call names the slot it came through.
template <size_t Slot>
uint32_t HOST_THISCALL Object_Slot_Trap(void* self) {
  StandIn().call_log.Unexpected("game object slot " + std::to_string(Slot) + " on " +
                                std::to_string(Word(self)));
  return 0;
}

// The kind asked for comes from the slot, not the object, so asking a vehicle for its soldier view
// yields null without an unexpected call.
void* Answer_View(std::string_view slot, void* self, ObjectKind kind) {
  StandIn().call_log.Record(slot, {Word(self)});
  const GameObjectModel* object = StandIn().world.Object_At(self);
  if (object == nullptr) {
    StandIn().call_log.Unexpected(std::string(slot) + " on an address that is no game object");
    return nullptr;
  }
  return object->View_For(kind);
}

void* HOST_THISCALL Vehicle_View(void* self) {
  return Answer_View("Vehicle_View", self, ObjectKind::Vehicle);
}
void* HOST_THISCALL Building_View(void* self) {
  return Answer_View("Building_View", self, ObjectKind::Building);
}
void* HOST_THISCALL Soldier_View(void* self) {
  return Answer_View("Soldier_View", self, ObjectKind::Soldier);
}

template <size_t... Slot>
std::array<void*, sizeof...(Slot)> Make_Object_Traps(std::index_sequence<Slot...>) {
  // Expands to one function address per index, in slot order, so position 5 holds the trap that
  // reports slot 5.
  return {reinterpret_cast<void*>(&Object_Slot_Trap<Slot>)...};
}

size_t View_Size(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Soldier:
      return SOLDIER_VIEW_SIZE;
    case ObjectKind::Vehicle:
    case ObjectKind::Building:
      return OTHER_VIEW_SIZE;
    case ObjectKind::Plain:
      break;
  }
  // Plain objects have no view; 0 tells the constructor to allocate none.
  return 0;
}

}  // namespace

const void* Game_Object_Virtual_Table() {
  // Built on the first call and then shared by every object; being static, it keeps the address
  // stored in each block valid.
  static const auto table = [] {
    auto slots = Make_Object_Traps(std::make_index_sequence<OBJECT_VIRTUAL_SLOTS>());
    slots[SLOT_VEHICLE_VIEW] = reinterpret_cast<void*>(&Vehicle_View);
    slots[SLOT_BUILDING_VIEW] = reinterpret_cast<void*>(&Building_View);
    slots[SLOT_SOLDIER_VIEW] = reinterpret_cast<void*>(&Soldier_View);
    return slots;
  }();
  return table.data();
}

GameObjectModel::GameObjectModel(ObjectKind kind, int team_number, Vector3 where, float heading)
    : team(team_number), position(where), facing(heading), kind_(kind), block_(OBJECT_BLOCK_SIZE) {
  block_.Write_Address(OBJECT_VIRTUAL_TABLE, Game_Object_Virtual_Table());
  Write_Script_Array();
  if (const size_t size = View_Size(kind); size != 0) view_ = HostBlock(size);
  // Must follow the view's allocation, because the player data is written into the view.
  if (kind == ObjectKind::Soldier) Set_Player_Data(nullptr);
  if (kind == ObjectKind::Building) Set_Destroyed(false);
}

void* GameObjectModel::View_For(ObjectKind asked) const {
  return asked == kind_ ? view_.Address() : nullptr;
}

void GameObjectModel::Set_Player_Data(const void* player_data) {
  if (kind_ == ObjectKind::Soldier) view_.Write_Address(SOLDIER_VIEW_PLAYER_DATA, player_data);
}

void GameObjectModel::Set_Destroyed(bool destroyed) {
  block_.Write<uint8_t>(OBJECT_DESTROYED, destroyed ? DESTROYED_BYTE : 0);
}

bool GameObjectModel::Destroyed() const { return block_.Read<uint8_t>(OBJECT_DESTROYED) != 0; }

void GameObjectModel::Add_Script(void* script) {
  scripts_.push_back(script);
  Write_Script_Array();
}

// Removes only the first match, so a script added twice stays on the object once; false means it
// was not there and the block is left alone.
bool GameObjectModel::Remove_Script(void* script) {
  auto found = std::find(scripts_.begin(), scripts_.end(), script);
  if (found == scripts_.end()) return false;
  scripts_.erase(found);
  Write_Script_Array();
  return true;
}

// Changes only the count the module reads, not the list or array; the next added or removed script
// writes the true count again.
void GameObjectModel::Force_Script_Count(int32_t count) {
  block_.Write(OBJECT_SCRIPT_COUNT, count);
}

void GameObjectModel::Write_Script_Array() {
  // Exactly one word per script, so a read past the last one trips the sanitizer.
  script_array_ = scripts_.empty() ? HostBlock() : HostBlock(4 * scripts_.size());
  // Entries are 4 bytes apart: three scripts fill a 12-byte block at offsets 0, 4 and 8.
  for (size_t i = 0; i < scripts_.size(); ++i) script_array_.Write_Address(4 * i, scripts_[i]);
  // The array is a new block after each change, so its address has to be written again along with
  // the count.
  block_.Write_Address(OBJECT_SCRIPT_ARRAY, script_array_.Address());
  block_.Write(OBJECT_SCRIPT_COUNT, static_cast<int32_t>(scripts_.size()));
}

}  // namespace simhost
