// The host records the accessors read, as byte layouts fixed by the host. Only
// the fields the plug-in touches are named; every gap is the host's. Host
// virtual tables are structs of thiscall slots in slot order (the host's
// compiler puts a virtual destructor in one slot, so the order is explicit).
#pragma once

#include "host/host_types.h"

// A host game object's virtual operations, as far as the plug-in calls them.
// None takes an argument; each gives a view of the object or empty.
using Host_Object_View_Fn = void*(HOST_THISCALL*)(HostObject self);

struct HostObjectVirtuals {
  void* host_slots_0[10];
  Host_Object_View_Fn Vehicle_View;  // slot 10: non-empty for a vehicle
  void* host_slots_11[5];
  Host_Object_View_Fn Building_View;  // slot 16: non-empty for a building
  Host_Object_View_Fn Soldier_View;   // slot 17: non-empty for a soldier
};
static_assert(offsetof(HostObjectVirtuals, Vehicle_View) == 10 * 4);
static_assert(offsetof(HostObjectVirtuals, Building_View) == 16 * 4);
static_assert(offsetof(HostObjectVirtuals, Soldier_View) == 17 * 4);

// A script the host keeps on an object: slot 0 is its deleting destructor,
// slot 1 gives its name.
struct HostScript;
using Get_Script_Name_Fn = const char*(HOST_THISCALL*)(HostScript* self);

struct HostScriptVirtuals {
  void* deleting_destructor;           // slot 0, never called here
  Get_Script_Name_Fn Get_Script_Name;  // slot 1
};
static_assert(offsetof(HostScriptVirtuals, Get_Script_Name) == 1 * 4);

struct HostScript {
  const HostScriptVirtuals* virtuals;  // 0
};
static_assert(offsetof(HostScript, virtuals) == 0);

// A soldier, vehicle or building.
struct HostGameObject {
  const HostObjectVirtuals* virtuals;  // 0
  uint8_t host_owned_4[1772];
  HostScript** scripts;  // 1776: one address per attached host script
  uint8_t host_owned_1780[4];
  int32_t script_count;  // 1784: signed; 0 or less means none
  uint8_t host_owned_1788[124];
  uint8_t destroyed;  // 1912: nonzero = destroyed; meaningful for buildings only
};
static_assert(offsetof(HostGameObject, virtuals) == 0);
static_assert(offsetof(HostGameObject, scripts) == 1776);
static_assert(offsetof(HostGameObject, script_count) == 1784);
static_assert(offsetof(HostGameObject, destroyed) == 1912);

// The player's data, reached from a soldier view.
struct HostPlayerData {
  uint8_t host_owned_0[1880];
  const uint16_t* name;  // 1880: 16-bit units, NUL-terminated; may be empty
  int32_t player_id;     // 1884
};
static_assert(offsetof(HostPlayerData, name) == 1880);
static_assert(offsetof(HostPlayerData, player_id) == 1884);

// What Soldier_View gives.
struct HostSoldierView {
  uint8_t host_owned_0[2400];
  HostPlayerData* player_data;  // 2400: empty for a soldier without a player
};
static_assert(offsetof(HostSoldierView, player_data) == 2400);

// A reference to a game object held by a player record.
struct HostObjectReference {
  uint8_t host_owned_0[4];
  HostObject object;  // 4: the player's soldier
};
static_assert(offsetof(HostObjectReference, object) == 4);

// The host's record of one player, found by player ID.
struct PlayerRecord {
  uint8_t host_owned_0[4];
  uint8_t score_part[16];                 // 4: Read_Player_Score is called on it
  HostObjectReference* object_reference;  // 20: may be empty
  uint8_t host_owned_24[24];
  int32_t shots_fired;  // 48
  uint8_t host_owned_52[1848];
  uint8_t team_part[4];  // 1900: Read_Player_Team is called on it
};
static_assert(offsetof(PlayerRecord, score_part) == 4);
static_assert(offsetof(PlayerRecord, object_reference) == 20);
static_assert(offsetof(PlayerRecord, shots_fired) == 48);
static_assert(offsetof(PlayerRecord, team_part) == 1900);

// The host's game data object.
struct GameData {
  uint8_t host_owned_0[544];
  uint32_t players_in_game;  // 544
};
static_assert(offsetof(GameData, players_in_game) == 544);
