// The long match of `make soak`, written down as rules rather than a file:
// 128 players on two teams for 24 hours of play with wait_time 5. Eight of
// them stand idle from their first second to the last; the others move, turn
// and score every second, chat, buy, drive the team's vehicles, die and
// respawn, and leave and join again, each by its own rules below. Every death
// and every absence ends well within its hour, so that at each full hour all
// 128 players are in the game with a soldier.
//
// The rules are chosen so that an active player is never reported: between
// two of its detector's readings, five seconds or more apart, its position
// (by 3 units or more), its facing and its score (by 2 a second) all change.
// The report lines of the match are then exactly the idle players' checks,
// which Expected_Report_Lines counts from the same rules.
#pragma once

#include <cstdint>

#include "host/host_types.h"

namespace soak {

constexpr int PLAYERS = 128;
constexpr int VEHICLES = 16;
constexpr int WAIT_SECONDS = 5;
constexpr int SECONDS_PER_HOUR = 3600;
constexpr int DEFAULT_HOURS = 24;
// The detector takes its first snapshot this long after its soldier appears.
constexpr double FIRST_SNAPSHOT_SECONDS = 3.0;

// Players 16, 32, ..., 128 stand idle: eight of them.
bool Is_Idle(int player_id);
int Team_Of(int player_id);

// When the player's first soldier appears: the players join over the first
// ten seconds, at times a double holds exactly.
double Join_Time(int player_id);

// Where the player stands, faces and scores at second `second` (1 or more).
// An idle player keeps the place and facing it joined with and never scores.
Vector3 Position_At(int player_id, int64_t second);
float Facing_At(int player_id, int64_t second);
Vector3 Start_Position(int player_id);

// What an active player does at a second of the match; several may fall on
// one second, and are done in this order. Never for an idle player.
bool Chats_At(int player_id, int64_t second);
bool Buys_At(int player_id, int64_t second);
// Gets into the player's team's vehicle, and out again 30 seconds later.
bool Gets_In_At(int player_id, int64_t second);
bool Gets_Out_At(int player_id, int64_t second);
int Vehicle_Of(int player_id);
// Dies, and gets a new soldier 15 seconds later.
bool Dies_At(int player_id, int64_t second);
bool Respawns_At(int player_id, int64_t second);
// Leaves the game, and joins again under the same ID 90 seconds later.
bool Leaves_At(int player_id, int64_t second);
bool Rejoins_At(int player_id, int64_t second);

// The report lines the match has written once the host clock stands at
// `time` (seconds): every check of an idle player's detector due by then. A
// detector's timers come due one after the other, each started when the last
// one ran, so the sums are made exactly as the host clock makes them.
uint64_t Expected_Report_Lines(double time);

}  // namespace soak
