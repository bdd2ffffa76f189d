// What the plug-in reads from a host game object: the soldier's player, the
// attached host scripts and a building's destroyed flag.
#include <cstring>

#include "host/accessors.h"
#include "host/accessors_layout.h"
#include "host/host_handovers.h"
#include "host/host_memory.h"
#include "host/utf8_text.h"

namespace {

// Only the letters A to Z fold; every other byte compares as it is.
char Fold_Letter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Same_Name_Ignoring_Case(const char* first, const char* second) {
  for (;; ++first, ++second) {
    if (Fold_Letter(*first) != Fold_Letter(*second)) return false;
    if (*first == '\0') return true;
  }
}

// The name of no player, "None", written into a buffer of `size` bytes.
bool No_Player_Into(char* name, size_t size) {
  static constexpr char NONE[] = "None";
  if (size < sizeof(NONE)) return false;
  std::memcpy(name, NONE, sizeof(NONE));
  return true;
}

}  // namespace

int Player_Id_Of(HostObject object) {
  const HostPlayerData* player = Player_Data_Of(object);
  return player != nullptr ? player->player_id : -1;
}

bool Player_Name_Into(const SoldierPlayer& player, char* name, size_t size) {
  if (player.present) return Narrow_Host_Text_Into(player.name, name, size);
  return No_Player_Into(name, size);
}

char* Player_Name_Of(HostObject object) {
  const HostPlayerData* player = Player_Data_Of(object);
  if (player == nullptr) return Duplicate_Host_Text("None");
  return Narrow_Host_Text(player->name);
}

bool Player_Utf8_Name_Into(const SoldierPlayer& player, char* name, size_t size) {
  if (player.present) return Utf8_Host_Text_Into(player.name, name, size);
  return No_Player_Into(name, size);
}

char* Player_Utf8_Name_Of(HostObject object) {
  const HostPlayerData* player = Player_Data_Of(object);
  if (player == nullptr) return Duplicate_Host_Text("None");
  return Utf8_Host_Text(player->name);
}

bool Object_Has_Script(HostObject object, const char* name) {
  if (commands->Is_Live_Object(object) == 0 || object == nullptr) return false;
  const int32_t count = object->script_count;
  for (int32_t i = 0; i < count; ++i) {
    HostScript* script = object->scripts[i];
    if (script == nullptr) continue;
    // A script without a name (its slot gives null) matches none.
    const char* script_name = script->virtuals->Get_Script_Name(script);
    if (script_name != nullptr && Same_Name_Ignoring_Case(script_name, name)) return true;
  }
  return false;
}

void* Vehicle_View(HostObject object) { return object->virtuals->Vehicle_View(object); }
