// One host game object as the host lays it out: a pattern-filled block whose
// first word points to the objects' virtual table, with the script array
// address at 1776, its count at 1784 and the destroyed byte at 1912; and the
// view that its kind's slot gives (a block of its own, so that a field read
// from the object instead of the view reads garbage). The object's state that
// the host hands out through the command table lives beside the block.
#pragma once

#include <vector>

#include "host/host_types.h"
#include "simhost/process/host_block.h"

namespace simhost {

enum class ObjectKind { Soldier, Vehicle, Building, Plain };

class GameObjectModel {
 public:
  GameObjectModel(ObjectKind kind, int team, Vector3 position, float facing);

  HostObject Handle() const { return static_cast<HostObject>(block_.Address()); }
  ObjectKind Kind() const { return kind_; }

  // What Vehicle_View, Building_View or Soldier_View gives: the view when the
  // object is of that kind, else empty.
  void* View_For(ObjectKind asked) const;

  // The soldier view's player-data address (2400); null for none.
  void Set_Player_Data(const void* player_data);
  // The destroyed byte (1912). A destroyed building holds 0x40, not 1:
  // nonzero is the host's only promise.
  void Set_Destroyed(bool destroyed);
  bool Destroyed() const;

  // The script array (1776) and its count (1784), rewritten on every change.
  void Add_Script(void* script);
  bool Remove_Script(void* script);
  const std::vector<void*>& Scripts() const { return scripts_; }
  // Overwrites only the count word; the next change writes the true count.
  void Force_Script_Count(int32_t count);

  // State the host answers through the command table.
  int team;
  Vector3 position;
  float facing;
  bool live = true;
  bool player_controlled = false;
  int player_id = -1;         // the soldier's player, -1 for none
  int building_kind = -1;     // buildings only
  int live_checks_left = -1;  // Is_Live_Object answers before it counts as removed; -1: no limit

 private:
  void Write_Script_Array();

  ObjectKind kind_;
  HostBlock block_;
  HostBlock view_;
  std::vector<void*> scripts_;
  HostBlock script_array_;
};

// The virtual table every game object points to: slots 10, 16 and 17 answer,
// every other slot is a trap that records an unexpected call.
const void* Game_Object_Virtual_Table();

}  // namespace simhost
