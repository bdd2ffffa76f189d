// A match as a scenario file describes it: the map, the host's log settings,
// the stillmark.ini to play with, the teams with their buildings, the players
// and vehicles, the timeline of what the players do, the changes of map, and
// what the plug-in is expected to write. Every element remembers the line of the file it came
// from, so that a problem found later still names its place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/host_types.h"
#include "simhost/process/extension_library.h"
#include "simhost/process/host_image.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

// The building kinds a scenario names, with the host's kind numbers.
struct BuildingKindName {
  const char* name;
  int kind;
};
inline constexpr BuildingKindName BUILDING_KIND_NAMES[] = {
    {"power_plant", 0}, {"infantry_hall", 1}, {"vehicle_yard", 2},
    {"refinery", 3},    {"defence_tower", 9},
};
// The scenario's name of a kind, or the number as text for any other kind.
std::string Building_Kind_Name(int kind);

struct BuildingSpec {
  int kind = 0;
  Vector3 position{};
  std::optional<double> destroyed_at;
  int line = 0;
};

struct TeamSpec {
  int number = 0;
  std::vector<BuildingSpec> buildings;
  int line = 0;
};

struct PlayerSpec {
  std::string name;
  int id = 0;
  int team = 0;
  Vector3 position{};
  float facing = 0.0f;
  float score = 0.0f;
  double joins_at = 0.0;
  std::optional<double> leaves_at;
  int line = 0;
};

// The server moves on to another map during the match, as a map rotation
// does: the map's name in HostSession changes, and with `respawn` every
// player in the game gets a new soldier, as at the start of a map.
struct MapChangeSpec {
  double at = 0.0;
  std::string map;
  bool respawn = true;
  int line = 0;
};

struct VehicleSpec {
  std::string name;
  int team = 0;
  Vector3 position{};
  float facing = 0.0f;
  int line = 0;
};

enum class Action {
  MOVE_TO,
  MOVE_BY,
  TURN_TO,
  TURN_BY,
  SET_SCORE,
  ADD_SCORE,
  FIRE,
  CHAT,
  BUY,
  ENTER_VEHICLE,
  LEAVE_VEHICLE,
  DIE,
  JOIN,
  LEAVE,
  // Not written in a timeline: made from a death's respawn, a player's
  // joins_at and leaves_at, a building's destroyed_at and a [[map_change]]
  // (CHANGE_MAP, then NEW_SOLDIER for each player in the game when it
  // respawns them).
  RESPAWN,
  DESTROY_BUILDING,
  CHANGE_MAP,
  NEW_SOLDIER,
};

// One thing that happens at a time. Only the fields of its action are used.
struct TimelineEvent {
  double at = 0.0;
  int line = 0;
  Action action = Action::MOVE_TO;
  size_t player = 0;    // index into Scenario::players
  size_t vehicle = 0;   // ENTER_VEHICLE: index into Scenario::vehicles
  size_t team = 0;      // DESTROY_BUILDING: index into Scenario::teams
  size_t building = 0;  // DESTROY_BUILDING: index into the team's buildings
  Vector3 vector{};     // MOVE_TO, MOVE_BY
  double number = 0.0;  // TURN_*, *_SCORE
  int shots = 0;        // FIRE
  std::string text;     // CHAT
  PurchaseKind purchase = PurchaseKind::VEHICLE;  // BUY
  std::optional<double> respawn_at;               // DIE: when the player respawns
  std::optional<Vector3> position;                // JOIN, DIE (where the respawn is), RESPAWN
  // JOIN: the player ID from this join on; in a match plan every JOIN has one.
  std::optional<int> id;
  std::string map;      // CHANGE_MAP: the new map's name
  bool respawn = true;  // CHANGE_MAP: every player in the game gets a new soldier
};

struct LogSetup {
  // The HostConfig flag bytes as the host stores them (any nonzero is set).
  uint8_t write_general_log = 1;
  uint8_t echo_general_log = 0;
  std::string prefix = "gamelog";
};

// The host image's layout ([host]): what the placeholder addresses hold, and
// where the functions lie. Without a [host], what a real server holds today.
struct HostSetup {
  PlaceholderCode placeholder_code = PlaceholderCode::Foreign;
  std::vector<Binding> foreign_bindings;  // other code at these placeholders

  // Gives the layout this placeholder code; the probes stay as they are.
  void Apply_To(HostImageLayout& layout) const {
    layout.placeholder_code = placeholder_code;
    layout.foreign_bindings.reset();
    for (Binding binding : foreign_bindings) {
      layout.foreign_bindings.set(static_cast<size_t>(binding));
    }
  }
};

// A file the match puts in the run directory: stillmark.ini ([settings]) or
// stillmark_addresses.ini ([addresses]).
struct SettingsSource {
  enum class Kind { NONE, FILE, TEXT };
  Kind kind = Kind::NONE;
  std::string path;  // FILE: resolved against the scenario's folder
  std::string text;  // TEXT
};

// Lines the plug-in is expected to produce, each kind in order: server-log
// messages without their time stamp, console commands, and game-log lines
// ("header message") without their time stamp.
struct Expectations {
  bool present = false;
  std::vector<std::string> server_log;
  std::vector<std::string> console;
  std::vector<std::string> game_log;
};

struct Scenario {
  std::string file;  // as named on the command line
  std::string map;
  double end = 0.0;  // the match length in seconds
  LogSetup log;
  HostSetup host;
  SettingsSource settings;
  SettingsSource addresses;  // stillmark_addresses.ini
  std::vector<TeamSpec> teams;
  std::vector<PlayerSpec> players;
  std::vector<VehicleSpec> vehicles;
  std::vector<TimelineEvent> events;       // as written, in file order
  std::vector<MapChangeSpec> map_changes;  // as written, in file order
  Expectations expect;
};

}  // namespace stillmark_host::match
