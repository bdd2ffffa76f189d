// The scenario's world: [[team]] with its buildings, [[player]], [[vehicle]].
#include <set>

#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/match/scenario_parser_parts.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

namespace {

// A name must match the table exactly, letter case included. A number is only checked to fit 32
// bits, not looked up among the known kinds.
int Read_Building_Kind(const toml::node& node) {
  if (const auto* name = node.as_string()) {
    for (const BuildingKindName& known : BUILDING_KIND_NAMES) {
      if (name->get() == known.name) return known.kind;
    }
    std::string names;
    for (const BuildingKindName& known : BUILDING_KIND_NAMES) {
      names += std::string(names.empty() ? "" : ", ") + known.name;
    }
    Fail_At(node, "unknown building kind \"" + name->get() + "\" (known: " + names +
                      ", or the host's kind number)");
  }
  // Tested here for the message, which offers both forms; Integer_Of is left with the range check.
  if (!node.is_integer()) Fail_At(node, "\"kind\" must be a building name or a kind number");
  return Integer_Of(node, "\"kind\"");
}

// Finish runs once the three known keys have been asked for, so any other key in a building is
// refused.
BuildingSpec Read_Building(const toml::node& node) {
  TableReader building(Table_Of(node, "a building"), "a building");
  BuildingSpec spec;
  spec.line = static_cast<int>(node.source().begin.line);
  spec.kind = Read_Building_Kind(building.Require("kind"));
  spec.position = building.Require_Position("position");
  spec.destroyed_at = building.Time("destroyed_at");
  building.Finish();
  return spec;
}

}  // namespace

// Without a team key the scenario's list stays as it is. A team is appended only after its own
// table has been checked to the end, so the duplicate search below sees finished teams and can
// name the line of the earlier one.
void Read_Teams(TableReader& top, Scenario& scenario) {
  const toml::array* teams = Tables_Under(top, "team");
  if (teams == nullptr) return;
  for (const toml::node& node : *teams) {
    TableReader team(*node.as_table(), "[[team]]");
    TeamSpec spec;
    spec.line = team.Line();
    spec.number = team.Require_Integer("number");
    for (const TeamSpec& other : scenario.teams) {
      if (other.number == spec.number) {
        // Find cannot give null here, since Require_Integer has already found the key.
        Fail_At(*team.Find("number"), "team " + std::to_string(spec.number) +
                                          " is already described at line " +
                                          std::to_string(other.line));
      }
    }
    if (const toml::node* buildings = team.Find("buildings")) {
      const auto* list = buildings->as_array();
      if (list == nullptr) Fail_At(*buildings, "\"buildings\" must be a list of buildings");
      for (const toml::node& building : *list) {
        BuildingSpec read = Read_Building(building);
        // A team may have one building of a kind. Kinds are compared as numbers, so a building
        // given by name clashes with one given by that kind's number.
        for (const BuildingSpec& other : spec.buildings) {
          if (other.kind == read.kind) {
            Fail_At(building, "team " + std::to_string(spec.number) + " already has a " +
                                  Building_Kind_Name(read.kind) + " (line " +
                                  std::to_string(other.line) + ")");
          }
        }
        spec.buildings.push_back(read);
      }
    }
    team.Finish();
    scenario.teams.push_back(spec);
  }
}

// Works in two passes: the first reads the tables and collects the ids they give, the second
// numbers the rest. given_id runs parallel to scenario.players, so that list must be empty on
// entry for the indexes to match.
void Read_Players(TableReader& top, Scenario& scenario) {
  const toml::array* players = Tables_Under(top, "player");
  if (players == nullptr) return;
  std::set<int> taken;
  std::vector<bool> given_id;
  for (const toml::node& node : *players) {
    TableReader player(*node.as_table(), "[[player]]");
    PlayerSpec spec;
    spec.line = player.Line();
    spec.name = player.Require_String("name");
    if (spec.name.empty()) Fail_At(*player.Find("name"), "a player's \"name\" must not be empty");
    for (const PlayerSpec& other : scenario.players) {
      if (other.name == spec.name) {
        Fail_At(*player.Find("name"), "player \"" + spec.name + "\" is already described at line " +
                                          std::to_string(other.line));
      }
    }
    const auto id = player.Integer("id");
    if (id) {
      if (*id < 1) Fail_At(*player.Find("id"), "a player's \"id\" must be 1 or more");
      // insert reports false when the id is already in the set, which catches duplicates without a
      // second search.
      if (!taken.insert(*id).second) {
        Fail_At(*player.Find("id"), "player id " + std::to_string(*id) + " is already taken");
      }
      spec.id = *id;
    }
    given_id.push_back(id.has_value());
    spec.team = player.Require_Integer("team");
    spec.position = player.Require_Position("position");
    spec.facing = static_cast<float>(player.Number("facing").value_or(0.0));
    spec.score = static_cast<float>(player.Number("score").value_or(0.0));
    spec.joins_at = player.Time("joins_at").value_or(0.0);
    spec.leaves_at = player.Time("leaves_at");
    // Joining and leaving at the same moment is refused too. As joins_at defaults to 0, a lone
    // leaves_at of 0 fails as 0 <= 0.
    if (spec.leaves_at && *spec.leaves_at <= spec.joins_at) {
      Fail_At(*player.Find("leaves_at"), "\"leaves_at\" must come after the player joins (at " +
                                             Number_Text(spec.joins_at) + " s)");
    }
    player.Finish();
    scenario.players.push_back(spec);
  }
  // Players without an id of their own are numbered 1, 2, ... in file order,
  // skipping the ids other players were given.
  int next = 1;
  // Has to wait for the whole first pass, because a later player may have claimed a low id. With
  // ids none, 2, none the first player gets 1, then next steps over 1 and 2 and the third gets 3.
  for (size_t i = 0; i < scenario.players.size(); ++i) {
    if (given_id[i]) continue;
    while (taken.count(next) != 0) ++next;
    scenario.players[i].id = next;
    taken.insert(next);
  }
}

// A name has to be unique among the vehicles only, so a player may share it.
void Read_Vehicles(TableReader& top, Scenario& scenario) {
  const toml::array* vehicles = Tables_Under(top, "vehicle");
  if (vehicles == nullptr) return;
  for (const toml::node& node : *vehicles) {
    TableReader vehicle(*node.as_table(), "[[vehicle]]");
    VehicleSpec spec;
    spec.line = vehicle.Line();
    spec.name = vehicle.Require_String("name");
    for (const VehicleSpec& other : scenario.vehicles) {
      if (other.name == spec.name) {
        Fail_At(*vehicle.Find("name"), "vehicle \"" + spec.name +
                                           "\" is already described at line " +
                                           std::to_string(other.line));
      }
    }
    spec.team = vehicle.Require_Integer("team");
    spec.position = vehicle.Require_Position("position");
    spec.facing = static_cast<float>(vehicle.Number("facing").value_or(0.0));
    vehicle.Finish();
    scenario.vehicles.push_back(spec);
  }
}

}  // namespace stillmark_host::match
