#include "tools/stillmark-host/match/match_plan.h"

#include <algorithm>

#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

namespace {

// Sorted by time, then by rank; otherwise in the order made.
struct PlanItem {
  TimelineEvent event;
  int rank;
  size_t death = 0;  // DIE with a respawn, and its RESPAWN: the death's number
};

constexpr int RANK_MAP = 0;
constexpr int RANK_JOIN = 1;
constexpr int RANK_RESPAWN = 2;
constexpr int RANK_BUILDING = 3;
constexpr int RANK_EVENT = 4;
constexpr int RANK_LEAVES_AT = 5;

// What a player is doing at a point of the match, on paper.
struct PlayerState {
  bool in_game = false;
  bool alive = false;
  bool in_vehicle = false;
  size_t pending_death = 0;  // the death whose respawn is still to come, or 0
  std::string why;           // why the player is out of the game or dead
  int id = 0;                // the player ID of the last join
};

struct Problem {
  int line;
  std::string message;
};

bool Needs_Soldier(Action action) {
  switch (action) {
    case Action::MOVE_TO:
    case Action::MOVE_BY:
    case Action::TURN_TO:
    case Action::TURN_BY:
    case Action::FIRE:
    case Action::BUY:
    case Action::ENTER_VEHICLE:
    case Action::LEAVE_VEHICLE:
    case Action::DIE:
      return true;
    default:
      return false;
  }
}

// A join under an ID that another player in the game has: the name of that
// player, or null.
const std::string* Holder_Of(int id, size_t joining, const Scenario& scenario,
                             const std::vector<PlayerState>& players) {
  for (size_t i = 0; i < players.size(); ++i) {
    if (i != joining && players[i].in_game && players[i].id == id) return &scenario.players[i].name;
  }
  return nullptr;
}

// Plays one step on paper: a problem when it cannot happen, else the new state.
// RESPAWN steps of a death that no longer stands (the player left) are dropped.
// A JOIN gets the player ID it joins under.
bool Play(PlanItem& item, const Scenario& scenario, std::vector<PlayerState>& players,
          Problem& problem) {
  TimelineEvent& event = item.event;
  if (event.action == Action::DESTROY_BUILDING || event.action == Action::CHANGE_MAP) return true;
  PlayerState& state = players[event.player];
  const std::string& name = scenario.players[event.player].name;
  const std::string when = " at " + Number_Text(event.at) + " s";
  auto fail = [&](const std::string& message) {
    problem = Problem{event.line, name + message};
    return false;
  };
  switch (event.action) {
    case Action::JOIN: {
      if (state.in_game) return fail(" is already in the game" + when);
      const int id = event.id.value_or(state.id);
      if (const std::string* holder = Holder_Of(id, event.player, scenario, players)) {
        return fail(" cannot join as player " + std::to_string(id) + when + ": " + *holder +
                    " is in the game as player " + std::to_string(id));
      }
      event.id = id;
      state = PlayerState{true, true, false, 0, {}, id};
      return true;
    }
    case Action::RESPAWN:
      if (state.pending_death != item.death) {
        problem.line = 0;  // the death no longer stands: not a problem, no step
        return false;
      }
      state.alive = true;
      state.pending_death = 0;
      return true;
    default:
      break;
  }
  if (!state.in_game) return fail(" is not in the game" + when + state.why);
  if (Needs_Soldier(event.action) && !state.alive) {
    return fail(" has no soldier" + when + state.why);
  }
  switch (event.action) {
    case Action::ENTER_VEHICLE:
      if (state.in_vehicle) return fail(" is already in a vehicle" + when);
      state.in_vehicle = true;
      break;
    case Action::LEAVE_VEHICLE:
      if (!state.in_vehicle) return fail(" is in no vehicle" + when);
      state.in_vehicle = false;
      break;
    case Action::DIE:
      state.alive = false;
      state.in_vehicle = false;
      state.pending_death = item.death;
      state.why = " (died at " + Number_Text(event.at) + " s)";
      break;
    case Action::LEAVE:
      state = PlayerState{false,   false, false, 0, " (left at " + Number_Text(event.at) + " s)",
                          state.id};
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

bool Build_Match_Plan(const Scenario& scenario, MatchPlan& plan, ScenarioError& error) {
  std::vector<PlanItem> items;
  for (size_t i = 0; i < scenario.players.size(); ++i) {
    const PlayerSpec& player = scenario.players[i];
    if (player.joins_at > scenario.end) continue;  // joins after the match: never plays
    TimelineEvent join;
    join.at = player.joins_at;
    join.line = player.line;
    join.action = Action::JOIN;
    join.player = i;
    items.push_back(PlanItem{join, RANK_JOIN});
    if (!player.leaves_at || *player.leaves_at > scenario.end) continue;
    TimelineEvent leave;
    leave.at = *player.leaves_at;
    leave.line = player.line;
    leave.action = Action::LEAVE;
    leave.player = i;
    items.push_back(PlanItem{leave, RANK_LEAVES_AT});
  }
  for (const MapChangeSpec& change : scenario.map_changes) {
    TimelineEvent step;
    step.at = change.at;
    step.line = change.line;
    step.action = Action::CHANGE_MAP;
    step.map = change.map;
    step.respawn = change.respawn;
    items.push_back(PlanItem{step, RANK_MAP});
  }
  for (size_t t = 0; t < scenario.teams.size(); ++t) {
    const TeamSpec& team = scenario.teams[t];
    for (size_t b = 0; b < team.buildings.size(); ++b) {
      const BuildingSpec& building = team.buildings[b];
      if (!building.destroyed_at || *building.destroyed_at > scenario.end) continue;
      TimelineEvent fall;
      fall.at = *building.destroyed_at;
      fall.line = building.line;
      fall.action = Action::DESTROY_BUILDING;
      fall.team = t;
      fall.building = b;
      items.push_back(PlanItem{fall, RANK_BUILDING});
    }
  }
  // Each death with a respawn gets a number in file order; its RESPAWN step
  // carries the same number, so a death undone by leaving drops its respawn.
  size_t deaths = 0;
  for (const TimelineEvent& event : scenario.events) {
    const bool respawns = event.action == Action::DIE && event.respawn_at;
    items.push_back(PlanItem{event, RANK_EVENT, respawns ? ++deaths : 0});
    if (!respawns) continue;
    if (*event.respawn_at > scenario.end) continue;
    TimelineEvent respawn;
    respawn.at = *event.respawn_at;
    respawn.line = event.line;
    respawn.action = Action::RESPAWN;
    respawn.player = event.player;
    respawn.position = event.position;
    items.push_back(PlanItem{respawn, RANK_RESPAWN, deaths});
  }
  std::stable_sort(items.begin(), items.end(), [](const PlanItem& a, const PlanItem& b) {
    if (a.event.at != b.event.at) return a.event.at < b.event.at;
    return a.rank < b.rank;
  });

  std::vector<PlayerState> players(scenario.players.size());
  for (size_t i = 0; i < players.size(); ++i) players[i].id = scenario.players[i].id;
  plan.steps.clear();
  for (PlanItem& item : items) {
    Problem problem{0, {}};
    if (!Play(item, scenario, players, problem)) {
      if (problem.line == 0) continue;  // a respawn whose death no longer stands
      error = ScenarioError{scenario.file, problem.line, 0, problem.message};
      return false;
    }
    plan.steps.push_back(item.event);
    if (item.event.action != Action::CHANGE_MAP || !item.event.respawn) continue;
    // As at the start of a map: every player in the game gets a new soldier,
    // out of any vehicle; a respawn still to come no longer stands.
    for (size_t i = 0; i < players.size(); ++i) {
      PlayerState& state = players[i];
      if (!state.in_game) continue;
      state.alive = true;
      state.in_vehicle = false;
      state.pending_death = 0;
      TimelineEvent soldier;
      soldier.at = item.event.at;
      soldier.line = item.event.line;
      soldier.action = Action::NEW_SOLDIER;
      soldier.player = i;
      plan.steps.push_back(soldier);
    }
  }
  return true;
}

}  // namespace stillmark_host::match
