// Facts about host objects and players, read through the command table, the
// host objects' own virtual slots, fixed record offsets and the bound host
// functions. None reports an error: a dead, empty or unsuitable object, or a
// binding the detected host build leaves empty, gives the default instead
// (-1, "None", false, 0 or empty), and an empty binding is never called.
//
// The object accessors need the accepted command table (`commands`).
#pragma once

#include <new>

#include "host/accessors_layout.h"
#include "host/host_handovers.h"
#include "host/host_types.h"

// The soldier's player ID, or -1.
int Player_Id_Of(HostObject object);

// What one look at a soldier's player data gives: his ID (-1 without a
// player) and the host's own text of his name (16-bit units, may be empty),
// valid while the host keeps the player; both as Player_Id_Of and
// Player_Name_Of read them, from one live-object test.
struct SoldierPlayer {
  int player_id;
  const uint16_t* name;
  bool present;  // a live soldier with a player
};
inline SoldierPlayer Player_Of(HostObject object);  // defined below

// The name Player_Name_Of gives, written into a buffer of `size` bytes
// instead of a new host text; false where it does not fit whole.
bool Player_Name_Into(const SoldierPlayer& player, char* name, size_t size);

// The soldier's player name as a new host text owned by the caller (release it
// with Host_Free_Array); the empty text when the player's name is missing, and
// "None" for anything but a live soldier with a player. Null only when the
// host gives no memory at all.
char* Player_Name_Of(HostObject object);

// The same name in UTF-8 (host/utf8_text.h), the encoding the exempt list is
// compared in: "None" and the empty text as above.
char* Player_Utf8_Name_Of(HostObject object);
// The UTF-8 name Player_Utf8_Name_Of gives, written into a buffer of `size`
// bytes; false where it does not fit whole.
bool Player_Utf8_Name_Into(const SoldierPlayer& player, char* name, size_t size);

// Whether a host script of this name is on the object; the letters A to Z
// compare without regard to case. A script without a name matches none.
bool Object_Has_Script(HostObject object, const char* name);

// Whether the object is a building whose destroyed flag is set.
inline bool Is_Building_Destroyed(HostObject object);  // defined below

// The host's record of a player, or empty.
PlayerRecord* Find_Player_Record(int player_id);

// The player's score and team number, from the host's own methods; 0 for an
// empty record.
float Read_Player_Score(PlayerRecord* record);
int Read_Player_Team(PlayerRecord* record);
// The same from a record found, where the caller has seen
// Player_Scores_Readable() (or Player_Teams_Readable()) true within the same
// check: the binding is not tested again.
float Read_Bound_Player_Score(PlayerRecord& record);
int Read_Bound_Player_Team(PlayerRecord& record);

// The player's count of shots fired; 0 without a record.
int Player_Shots_Fired(int player_id);
// The same from the record already found.
int Record_Shots_Fired(const PlayerRecord* record);

// The player's soldier, or empty.
HostObject Player_Object_Of(PlayerRecord* record);

// The number of players in the game; 0 when the host has no game data.
uint32_t Game_Player_Count();

// The team's building of a kind (3 refinery, 0 power plant, 1, 9, 2), or empty.
HostObject Find_Team_Building(int team, int kind);
// The same where the caller has found Team_Buildings_Readable() true (the
// bindings change only at a load, never during a check): the bindings are
// not tested again.
HostObject Find_Bound_Team_Building(int team, int kind);

// Whether the bindings behind a fact are all bound in this host build, so
// that an answer is the host's and not the default: a player's score
// (Find_Player_Record and Read_Player_Score), a player's team
// (Find_Player_Record and Read_Player_Team), the game data (Get_Game_Data),
// the teams' buildings (Team_Base_Of and Find_Base_Building).
bool Player_Scores_Readable();
bool Player_Teams_Readable();
bool Game_Data_Readable();
bool Team_Buildings_Readable();

// The host console takes at most this many characters in one command.
constexpr size_t HOST_CONSOLE_COMMAND_LIMIT = 255;

// Hands a command of at most HOST_CONSOLE_COMMAND_LIMIT characters to the host
// console; a longer one is dropped.
void Run_Console_Command(const char* command);
// The same for a command composed in a buffer of the console's size, which
// holds no longer one: it goes to the console without being measured.
void Run_Console_Command(const char (&command)[HOST_CONSOLE_COMMAND_LIMIT + 1]);

// Whether this host build's console takes commands at all (its binding is
// bound); where it does not, Run_Console_Command does nothing.
bool Console_Usable();

// The object's vehicle view (its virtual slot 10): non-empty for a vehicle.
// The caller has checked that the object is live.
void* Vehicle_View(HostObject object);

// The object's position, written by the host straight into `into` (a
// position returned into a temporary and copied costs 6 instructions more).
inline void Read_Object_Position(HostObject object, Vector3& into) {
  ::new (&into) Vector3(commands->Get_Object_Position(object));
}

// Defined here, inline: every check of the detector runs them (the soldier's
// player and the score rule's buildings), and a call of its own cost each
// some 12 instructions of frame and argument passing.

// The host's liveness check, made in exactly this order: ask the host, test
// the handle, ask again. The host must accept the empty handle for the first.
// Inlined: it is the whole of each caller's work.
inline __attribute__((always_inline)) bool Passes_Live_Object_Test(HostObject object) {
  if (commands->Is_Live_Object(object) == 0) return false;
  if (object == nullptr) return false;
  return commands->Is_Live_Object(object) != 0;
}

// The player's data behind a live soldier, or empty.
inline const HostPlayerData* Player_Data_Of(HostObject object) {
  if (!Passes_Live_Object_Test(object)) return nullptr;
  const auto* view = static_cast<const HostSoldierView*>(object->virtuals->Soldier_View(object));
  if (view == nullptr) return nullptr;
  return view->player_data;
}

inline SoldierPlayer Player_Of(HostObject object) {
  const HostPlayerData* player = Player_Data_Of(object);
  if (player == nullptr) return {-1, nullptr, false};
  return {player->player_id, player->name, true};
}

inline bool Is_Building_Destroyed(HostObject object) {
  if (!Passes_Live_Object_Test(object)) return false;
  if (object->virtuals->Building_View(object) == nullptr) return false;
  return object->destroyed != 0;
}
