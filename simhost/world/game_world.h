// The stand-in host's game world: game objects, players, teams with their
// bases and buildings, the game data and the console, laid out at the offsets
// the host uses. Tests and the match simulator build a world through this API;
// the host's functions (command table, bound functions, object slots) answer
// from it. Handles are the blocks' own addresses. An object or player taken out
// of the game keeps its blocks until the next Reset, so a stale handle held by
// the plug-in never faults here: the host reports it as gone instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/host_types.h"
#include "simhost/process/host_block.h"
#include "simhost/scripts/host_own_script.h"
#include "simhost/world/base_model.h"
#include "simhost/world/game_object_model.h"
#include "simhost/world/host_console.h"
#include "simhost/world/player_model.h"

namespace simhost {

// What the host answers for the position of an empty or unknown handle: the
// origin, where a map may well have a building, so that a module which takes
// a missing building's answer for a place shows it.
inline constexpr Vector3 EMPTY_HANDLE_POSITION{0.0f, 0.0f, 0.0f};

// Building kinds the host's bases use (others appear as plain numbers).
constexpr int BUILDING_POWER_PLANT = 0;
constexpr int BUILDING_REFINERY = 3;

class GameWorld {
  struct RecentObject {
    const void* address;
    GameObjectModel* object;
  };

 public:
  GameWorld();

  // An empty world: no objects, players, bases or console commands; game data
  // with no players in the game.
  void Reset();

  // Game objects.
  // The player's soldier: human-controlled, on the player's team, its soldier
  // view pointing at the player's data; it becomes the player's current soldier.
  HostObject Add_Soldier(int player_id, Vector3 position = {}, float facing = 0.0f);
  // A soldier no player controls and without player data.
  HostObject Add_Bot_Soldier(int team, Vector3 position = {}, float facing = 0.0f);
  HostObject Add_Vehicle(int team, Vector3 position = {}, float facing = 0.0f);
  // A building of a kind, found through its team's base (made on first use).
  HostObject Add_Building(int team, int kind, Vector3 position = {});
  // An object that is neither soldier, vehicle nor building.
  HostObject Add_Plain_Object(int team, Vector3 position = {});
  // Takes an object out of the game: Is_Live_Object gives 0 from now on, its
  // base no longer finds it and its player no longer has it as the soldier.
  void Remove_Object(HostObject object);

  void Set_Position(HostObject object, Vector3 position);
  void Set_Facing(HostObject object, float facing);
  void Set_Object_Team(HostObject object, int team);
  void Set_Player_Controlled(HostObject object, bool controlled);
  void Set_Building_Destroyed(HostObject building, bool destroyed);
  GameObjectModel& Object(HostObject object);

  // Scripts on an object: the plug-in's own (by address) and the host's.
  void Add_Script(HostObject object, void* script);
  void Remove_Script(HostObject object, void* script);
  void* Add_Host_Script(HostObject object, const std::string& name);
  // A host script whose Get_Script_Name gives null.
  void* Add_Nameless_Host_Script(HostObject object);
  const std::vector<void*>& Scripts_On(HostObject object);
  void Force_Script_Count(HostObject object, int32_t count);

  // The host's liveness answers, made observable: the object answers live to
  // the next `checks` calls of Is_Live_Object and is gone after them; and a
  // host that (wrongly) calls the empty handle live.
  void Live_For_Checks(HostObject object, int checks);
  void Answer_Empty_Handle_As_Live(bool live) { empty_handle_live_ = live; }

  // Players. Each name byte becomes one 16-bit unit; the wide form is exact.
  PlayerRecord* Add_Player(int id, const std::string& name, int team);
  PlayerRecord* Add_Player(int id, const std::u16string& name, int team);
  // The player leaves: no record is found for the ID and the count drops.
  void Remove_Player(int id);
  void Set_Player_Name(int id, const std::u16string& name);
  void Clear_Player_Name(int id);
  // What Read_Player_Score answers for the record.
  void Set_Score(int id, float score);
  void Set_Shots(int id, int shots);
  // What Read_Player_Team answers for the record; the soldier's own team
  // (Get_Object_Team) is Set_Object_Team's.
  void Set_Player_Team(int id, int team);
  PlayerModel& Player(int id);
  HostObject Soldier_Of(int id) { return Player(id).Soldier(); }

  // Game data: the count at 544 follows players joining and leaving; a test
  // may set any value, and may take the game data away altogether.
  void Set_Player_Count(uint32_t count);
  uint32_t Player_Count() const;
  void Set_Game_Data_Present(bool present) { game_data_present_ = present; }

  HostConsole& Console() { return console_; }

  // What the host's functions answer from.
  GameObjectModel* Object_At(const void* address) {
    // Fibonacci hashing of the address picks the slot; only hits are kept.
    // The empty handle is no object.
    if (address == nullptr) return nullptr;
    const auto key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
    const RecentObject& recent = recent_objects_[(key * 2654435761u) >> 24];
    if (recent.address == address) return recent.object;
    return Look_Up_Object(address);
  }
  // One Is_Live_Object answer: 0x100 for a live object, 0 otherwise.
  uint32_t Answer_Is_Live(const void* address);
  PlayerModel* Player_In_Game(int id);
  PlayerModel* Player_By_Score_Part(const void* address);
  PlayerModel* Player_By_Team_Part(const void* address);
  HostBase* Base_Of(int team);
  BaseModel* Base_At(const void* address);
  HostObject Building_In_Base(const BaseModel& base, int kind);
  GameData* Game_Data();
  const HostOwnScript* Host_Own_Script_At(const void* address) const;

 private:
  HostObject Add_Object(ObjectKind kind, int team, Vector3 position, float facing);
  // Object_At past its table of recent hits.
  GameObjectModel* Look_Up_Object(const void* address);
  // A test that asks for an object or player the world does not have.
  [[noreturn]] static void Misuse(const std::string& what);

  std::vector<std::unique_ptr<GameObjectModel>> objects_;
  std::unordered_map<const void*, GameObjectModel*> objects_by_address_;
  // The objects found last, one per slot chosen by address: the host's
  // functions ask about the same few objects over and over. An object stays in
  // objects_by_address_ until Reset, so a slot never answers for a gone entry.
  static constexpr size_t RECENT_OBJECT_SLOTS = 256;  // the top 8 bits of the hash
  RecentObject recent_objects_[RECENT_OBJECT_SLOTS] = {};
  std::map<int, std::unique_ptr<PlayerModel>> players_;
  // The players in the game by the parts of their records the host's methods
  // are called on, as the host reaches a player from such a part directly.
  std::unordered_map<const void*, PlayerModel*> players_by_part_;
  std::vector<std::unique_ptr<PlayerModel>> departed_players_;
  std::map<int, std::unique_ptr<BaseModel>> bases_;
  std::vector<std::unique_ptr<HostOwnScript>> host_own_scripts_;
  HostBlock game_data_;
  bool game_data_present_ = true;
  bool empty_handle_live_ = false;
  HostConsole console_;
};

}  // namespace simhost
