#include "tools/stillmark-host/match/match_game.h"

#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"
#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

namespace {

// "power plant" for the scenario's power_plant.
std::string Building_Text(int kind) {
  std::string text = Building_Kind_Name(kind);
  for (char& c : text) {
    if (c == '_') c = ' ';
  }
  return text;
}

const char* Purchase_Text(PurchaseKind kind) {
  switch (kind) {
    case PurchaseKind::VEHICLE:
      return "a vehicle";
    case PurchaseKind::CHARACTER:
      return "a character";
    case PurchaseKind::POWERUP:
      return "a power-up";
  }
  return "something";
}

// Only exactly 1 is singular: 0 gives "0 shots".
std::string Shots_Text(int shots) {
  return std::to_string(shots) + (shots == 1 ? " shot" : " shots");
}

}  // namespace

// Every scenario player has a record from the start, joined or not, so one index serves players_
// and scenario.players. The host and scenario are held by reference and must outlive the game.
MatchGame::MatchGame(Host& host, const Scenario& scenario)
    : host_(host), scenario_(scenario), players_(scenario.players.size()) {}

void MatchGame::Build_World(MatchOutput& output) {
  for (const TeamSpec& team : scenario_.teams) {
    // A team without buildings still gets an empty list, which keeps buildings_[team][building] in
    // line with the scenario's indexes.
    std::vector<HostObject>& handles = buildings_.emplace_back();
    for (const BuildingSpec& building : team.buildings) {
      output.Event(0.0, "team " + std::to_string(team.number) + "'s " +
                            Building_Text(building.kind) + " stands at " +
                            Position_Text(building.position));
      output.Flush();
      HostObject handle =
          StandIn().world.Add_Building(team.number, building.kind, building.position);
      Announce_Object(host_, handle);
      handles.push_back(handle);
    }
  }
  for (const VehicleSpec& vehicle : scenario_.vehicles) {
    output.Event(0.0, "vehicle " + vehicle.name + " of team " + std::to_string(vehicle.team) +
                          " stands at " + Position_Text(vehicle.position));
    output.Flush();
    // Both vehicle lists grow together and share the index of scenario_.vehicles.
    vehicles_.push_back(Spawn_Vehicle(host_, vehicle.team, vehicle.position, vehicle.facing));
    vehicle_positions_.push_back(vehicle.position);
  }
}

// For a player at (40, 0, 5), MOVE_BY (-10, 0, 2) gives (30, 0, 7), while MOVE_TO (-10, 0, 2)
// gives just that point.
Vector3 MatchGame::Moved(const TimelineEvent& step) const {
  if (step.action == Action::MOVE_TO) return step.vector;
  const Vector3 from = players_[step.player].position;
  return Vector3{from.x + step.vector.x, from.y + step.vector.y, from.z + step.vector.z};
}

float MatchGame::Turned(const TimelineEvent& step) const {
  const float by = static_cast<float>(step.number);
  return step.action == Action::TURN_TO ? by : players_[step.player].facing + by;
}

float MatchGame::Scored(const TimelineEvent& step) const {
  const float by = static_cast<float>(step.number);
  return step.action == Action::SET_SCORE ? by : players_[step.player].score + by;
}

std::string MatchGame::Describe(const TimelineEvent& step) const {
  // Building and map steps name no player, so they return before step.player is used as an index.
  if (step.action == Action::DESTROY_BUILDING) {
    const TeamSpec& team = scenario_.teams[step.team];
    return "team " + std::to_string(team.number) + "'s " +
           Building_Text(team.buildings[step.building].kind) + " is destroyed";
  }
  if (step.action == Action::CHANGE_MAP) {
    return "the server moves on to map " + step.map +
           (step.respawn ? "; every player in the game gets a new soldier"
                         : "; the soldiers stay as they are");
  }
  const PlayerSpec& spec = scenario_.players[step.player];
  const PlayerRun& run = players_[step.player];
  const std::string& name = spec.name;
  switch (step.action) {
    case Action::JOIN:
      // The plan has put the joining ID in the step; the scenario's ID is the fallback.
      return name + " joins team " + std::to_string(spec.team) + " as player " +
             std::to_string(step.id.value_or(spec.id)) + " at " +
             Position_Text(step.position.value_or(spec.position)) + ", facing " +
             Number_Text(spec.facing) + ", score " + Number_Text(spec.score);
    case Action::RESPAWN:
      return name + " respawns at " + Position_Text(step.position.value_or(spec.position));
    case Action::NEW_SOLDIER:
      return name + " gets a new soldier at " + Position_Text(spec.position);
    case Action::LEAVE:
      return name + " leaves the game";
    case Action::MOVE_TO:
      return name + " moves to " + Position_Text(Moved(step));
    case Action::MOVE_BY:
      return name + " moves by " + Position_Text(step.vector) + " to " + Position_Text(Moved(step));
    case Action::TURN_TO:
      return name + " turns to face " + Number_Text(Turned(step));
    case Action::TURN_BY:
      return name + " turns by " + Number_Text(step.number) + " to face " +
             Number_Text(Turned(step));
    case Action::SET_SCORE:
      return name + "'s score is set to " + Number_Text(Scored(step));
    case Action::ADD_SCORE:
      return name + " scores " + Number_Text(step.number) + " (score " + Number_Text(Scored(step)) +
             ")";
    case Action::FIRE:
      // Apply has not added these shots yet: after 12 shots, 3 more read "fires 3 shots (15 in
      // all)".
      return name + " fires " + Shots_Text(step.shots) + " (" +
             std::to_string(run.shots + step.shots) + " in all)";
    case Action::CHAT:
      return name + " says \"" + step.text + "\"";
    case Action::BUY:
      return name + " buys " + Purchase_Text(step.purchase);
    case Action::ENTER_VEHICLE:
      return name + " gets into vehicle " + scenario_.vehicles[step.vehicle].name;
    case Action::LEAVE_VEHICLE:
      // The plan lets this step through only for a player in a vehicle, so the optional holds a
      // value until Apply empties it.
      return name + " gets out of vehicle " + scenario_.vehicles[*run.vehicle].name;
    case Action::DIE:
      return name + " dies" +
             (step.respawn_at ? " (respawns at " + Seconds_Text(*step.respawn_at) + "s)" : "");
    case Action::DESTROY_BUILDING:
    case Action::CHANGE_MAP:
      break;
  }
  return name;
}

// Facing goes back to the scenario's, while score and shots carry over from the last life. The old
// handle is overwritten, so a caller must have taken any earlier soldier out of the game.
void MatchGame::Spawn(size_t player, Vector3 position) {
  PlayerRun& run = players_[player];
  run.position = position;
  run.facing = scenario_.players[player].facing;
  run.soldier = Spawn_Soldier(host_, run.id, position, run.facing);
}

void MatchGame::Join(const TimelineEvent& step) {
  const PlayerSpec& spec = scenario_.players[step.player];
  PlayerRun& run = players_[step.player];
  // Nothing carries over from an earlier stay: a player who left with 15 shots rejoins with 0.
  run = PlayerRun{};
  run.id = step.id.value_or(spec.id);
  run.score = spec.score;
  // Score, shots and soldier are all tied to this ID, so the player is added under it first.
  StandIn().world.Add_Player(run.id, Host_Text(spec.name), spec.team);
  StandIn().world.Set_Score(run.id, run.score);
  StandIn().world.Set_Shots(run.id, 0);
  Spawn(step.player, step.position.value_or(spec.position));
}

// A player in a vehicle moves it, and everyone in it moves along.
void MatchGame::Move(size_t player, Vector3 position) {
  PlayerRun& run = players_[player];
  if (!run.vehicle) {
    run.position = position;
    StandIn().world.Set_Position(run.soldier, position);
    return;
  }
  const size_t vehicle = *run.vehicle;
  // Remembered for whoever gets in later, who is placed where the vehicle is now.
  vehicle_positions_[vehicle] = position;
  StandIn().world.Set_Position(vehicles_[vehicle], position);
  for (PlayerRun& other : players_) {
    // An empty optional equals no index, so players on foot or out of the game are passed over;
    // the mover matches too.
    if (other.vehicle == vehicle) {
      other.position = position;
      StandIn().world.Set_Position(other.soldier, position);
    }
  }
}

// Does nothing for a player on foot, so callers need not check. The position stays where the
// vehicle was.
void MatchGame::Get_Out(size_t player) {
  PlayerRun& run = players_[player];
  if (!run.vehicle) return;
  const size_t vehicle = *run.vehicle;
  run.vehicle.reset();
  Exit_Vehicle(host_, run.soldier, vehicles_[vehicle]);
}

// The soldier leaves the game (out of a vehicle first), as at a death.
void MatchGame::Take_Out_Of_Game(size_t player) {
  PlayerRun& run = players_[player];
  // A player who leaves while dead has no soldier left to remove.
  if (run.soldier == nullptr) return;
  // Exit_Vehicle needs the soldier's handle, so this comes before the removal.
  Get_Out(player);
  Remove_From_Game(host_, run.soldier);
  run.soldier = nullptr;
}

void MatchGame::Apply(const TimelineEvent& step) {
  if (step.action == Action::DESTROY_BUILDING) {
    StandIn().world.Set_Building_Destroyed(buildings_[step.team][step.building], true);
    return;
  }
  if (step.action == Action::CHANGE_MAP) {
    // The plug-in finds the new name in HostSession when it next looks.
    host_.Records().Set_Map_Name(step.map);
    return;
  }
  PlayerRun& run = players_[step.player];
  // For a JOIN this is still the ID of the earlier stay, or 0; Join sets the new one.
  const int id = run.id;
  switch (step.action) {
    case Action::JOIN:
      Join(step);
      break;
    case Action::RESPAWN:
      // The plan copies a position given with the death onto this step; without one the player
      // returns to the scenario's place.
      Spawn(step.player, step.position.value_or(scenario_.players[step.player].position));
      break;
    case Action::LEAVE:
      Take_Out_Of_Game(step.player);
      StandIn().world.Remove_Player(id);
      break;
    case Action::DIE:
      Take_Out_Of_Game(step.player);
      break;
    case Action::NEW_SOLDIER:
      // Serves the living and the dead: a living player's old soldier goes first, a dead player
      // simply gets a new one.
      Take_Out_Of_Game(step.player);
      Spawn(step.player, scenario_.players[step.player].position);
      break;
    case Action::MOVE_TO:
    case Action::MOVE_BY:
      Move(step.player, Moved(step));
      break;
    case Action::TURN_TO:
    case Action::TURN_BY:
      run.facing = Turned(step);
      // Turns the soldier only, even inside a vehicle.
      StandIn().world.Set_Facing(run.soldier, run.facing);
      break;
    case Action::SET_SCORE:
    case Action::ADD_SCORE:
      run.score = Scored(step);
      StandIn().world.Set_Score(id, run.score);
      break;
    case Action::FIRE:
      // The world is given the running total, not the shots of this step.
      run.shots += step.shots;
      StandIn().world.Set_Shots(id, run.shots);
      break;
    case Action::CHAT:
      Chat(host_, id, Host_Text(step.text));
      break;
    case Action::BUY:
      Purchase(host_, step.purchase, run.soldier);
      break;
    case Action::ENTER_VEHICLE:
      run.vehicle = step.vehicle;
      // The soldier is brought to the vehicle's current place before Enter_Vehicle is called.
      run.position = vehicle_positions_[step.vehicle];
      StandIn().world.Set_Position(run.soldier, run.position);
      Enter_Vehicle(host_, run.soldier, vehicles_[step.vehicle]);
      break;
    case Action::LEAVE_VEHICLE:
      Get_Out(step.player);
      break;
    case Action::DESTROY_BUILDING:
    case Action::CHANGE_MAP:
      break;
  }
}

}  // namespace stillmark_host::match
