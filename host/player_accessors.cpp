// What the plug-in reads about a player through the host's player records.
#include "host/accessors.h"
#include "host/accessors_layout.h"
#include "host/host_build.h"

PlayerRecord* Find_Player_Record(int player_id) {
  if (host_bindings.Find_Player_Record == nullptr) return nullptr;
  return host_bindings.Find_Player_Record(player_id);
}

// A score of 0 can also mean an empty record or an unbound reader; Player_Scores_Readable tells
// whether the bindings are there.
float Read_Player_Score(PlayerRecord* record) {
  if (record == nullptr || host_bindings.Read_Player_Score == nullptr) return 0.0f;
  return host_bindings.Read_Player_Score(record->score_part);
}

int Read_Player_Team(PlayerRecord* record) {
  if (record == nullptr || host_bindings.Read_Player_Team == nullptr) return 0;
  return host_bindings.Read_Player_Team(record->team_part);
}

// Tests nothing, unlike Read_Player_Score: the binding must be known to be filled, or this calls
// through a null pointer. Player_Scores_Readable answers that, until the bindings are next
// refilled.
float Read_Bound_Player_Score(PlayerRecord& record) {
  return host_bindings.Read_Player_Score(record.score_part);
}

int Read_Bound_Player_Team(PlayerRecord& record) {
  return host_bindings.Read_Player_Team(record.team_part);
}

// An empty lookup needs no test here, since Record_Shots_Fired turns a null record into 0.
int Player_Shots_Fired(int player_id) { return Record_Shots_Fired(Find_Player_Record(player_id)); }

int Record_Shots_Fired(const PlayerRecord* record) {
  return record != nullptr ? record->shots_fired : 0;
}

// Null for an empty record, an empty reference, or a reference whose object is null, so callers
// such as Handle_Chat can pass a failed lookup straight in.
HostObject Player_Object_Of(PlayerRecord* record) {
  if (record == nullptr || record->object_reference == nullptr) return nullptr;
  return record->object_reference->object;
}

bool Player_Scores_Readable() {
  return host_bindings.Find_Player_Record != nullptr && host_bindings.Read_Player_Score != nullptr;
}

bool Player_Teams_Readable() {
  return host_bindings.Find_Player_Record != nullptr && host_bindings.Read_Player_Team != nullptr;
}
