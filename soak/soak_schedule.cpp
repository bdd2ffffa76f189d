#include "soak/soak_schedule.h"

namespace soak {

namespace {

constexpr int IDLE_EVERY = 16;
// Positions and facings repeat only after this many seconds: a detector whose
// snapshot is kept through active intervals never sees the same place again.
constexpr int64_t CYCLE_SECONDS = 1000;
constexpr float STEP_UNITS = 3.0f;
constexpr int64_t DRIVE_SECONDS = 30;
constexpr int64_t DEAD_SECONDS = 15;
constexpr int64_t AWAY_SECONDS = 90;

int64_t Second_Of_Hour(int64_t second) { return second % SECONDS_PER_HOUR; }
int64_t Hour_Of(int64_t second) { return second / SECONDS_PER_HOUR; }

// A death in every other hour and an absence in every fourth, never in the
// same hour, each at a second of its own between 120 and 3300.
bool Dies_In_Hour(int player_id, int64_t hour) { return (hour + player_id) % 2 == 0; }
bool Away_In_Hour(int player_id, int64_t hour) { return (hour + player_id) % 4 == 1; }
int64_t Death_Second(int player_id) { return 120 + (player_id * 37) % 3000; }
int64_t Leave_Second(int player_id) { return 200 + (player_id * 71) % 3000; }

}  // namespace

bool Is_Idle(int player_id) { return player_id % IDLE_EVERY == 0; }

int Team_Of(int player_id) { return player_id % 2; }

double Join_Time(int player_id) { return (player_id - 1) * (10.0 / PLAYERS); }

Vector3 Start_Position(int player_id) {
  const int team = Team_Of(player_id);
  return {team * 2000.0f + static_cast<float>(player_id % 16) * 40.0f, 0.0f,
          static_cast<float>(player_id / 16) * 40.0f};
}

Vector3 Position_At(int player_id, int64_t second) {
  Vector3 position = Start_Position(player_id);
  if (!Is_Idle(player_id)) position.x += STEP_UNITS * static_cast<float>(second % CYCLE_SECONDS);
  return position;
}

float Facing_At(int player_id, int64_t second) {
  if (Is_Idle(player_id)) return 90.0f;
  return 0.25f * static_cast<float>(second % CYCLE_SECONDS);
}

bool Chats_At(int player_id, int64_t second) {
  return !Is_Idle(player_id) && (second + 7 * player_id) % 97 == 0;
}

bool Buys_At(int player_id, int64_t second) {
  return !Is_Idle(player_id) && (second + 13 * player_id) % 151 == 0;
}

bool Gets_In_At(int player_id, int64_t second) {
  return !Is_Idle(player_id) && (second + 11 * player_id) % 600 == 0;
}

bool Gets_Out_At(int player_id, int64_t second) {
  return second > DRIVE_SECONDS && Gets_In_At(player_id, second - DRIVE_SECONDS);
}

int Vehicle_Of(int player_id) { return player_id % VEHICLES; }

bool Dies_At(int player_id, int64_t second) {
  return !Is_Idle(player_id) && Dies_In_Hour(player_id, Hour_Of(second)) &&
         Second_Of_Hour(second) == Death_Second(player_id);
}

bool Respawns_At(int player_id, int64_t second) {
  return second > DEAD_SECONDS && Dies_At(player_id, second - DEAD_SECONDS);
}

bool Leaves_At(int player_id, int64_t second) {
  return !Is_Idle(player_id) && Away_In_Hour(player_id, Hour_Of(second)) &&
         Second_Of_Hour(second) == Leave_Second(player_id);
}

bool Rejoins_At(int player_id, int64_t second) {
  return second > AWAY_SECONDS && Leaves_At(player_id, second - AWAY_SECONDS);
}

uint64_t Expected_Report_Lines(double time) {
  uint64_t lines = 0;
  for (int id = 1; id <= PLAYERS; ++id) {
    if (!Is_Idle(id)) continue;
    // The snapshot, then one check every interval; every check of an idle
    // player reports. Timers due at `time` itself have run.
    double due = Join_Time(id) + static_cast<float>(FIRST_SNAPSHOT_SECONDS);
    for (due += static_cast<float>(WAIT_SECONDS); due <= time;
         due += static_cast<float>(WAIT_SECONDS)) {
      ++lines;
    }
  }
  return lines;
}

}  // namespace soak
