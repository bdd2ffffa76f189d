#include "simhost/match/match_plan.h"

#include <algorithm>

#include "simhost/match/match_text.h"

namespace simhost::match {

namespace {

// Sorted by time, then by rank; otherwise in the order made.
struct PlanItem {
  TimelineEvent event;
  int rank;
  size_t death = 0;  // DIE with a respawn, and its RESPAWN: the death's number
};

constexpr int RANK_JOIN = 0;
constexpr int RANK_RESPAWN = 1;
constexpr int RANK_BUILDING = 2;
constexpr int RANK_EVENT = 3;

// What a player is doing at a point of the match, on paper.
struct PlayerState {
  bool in_game = false;
  bool alive = false;
  bool in_vehicle = false;
  size_t pending_death = 0;  // the death whose respawn is still to come, or 0
  std::string why;           // why the player is out of the game or dead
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

// Plays one step on paper: a problem when it cannot happen, else the new state.
// RESPAWN steps of a death that no longer stands (the player left) are dropped.
bool Play(const PlanItem& item, const Scenario& scenario, std::vector<PlayerState>& players,
          Problem& problem) {
  const TimelineEvent& event = item.event;
  if (event.action == Action::DESTROY_BUILDING) return true;
  PlayerState& state = players[event.player];
  const std::string& name = scenario.players[event.player].name;
  const std::string when = " at " + Number_Text(event.at) + " s";
  auto fail = [&](const std::string& message) {
    problem = Problem{event.line, name + message};
    return false;
  };
  switch (event.action) {
    case Action::JOIN:
      if (state.in_game) return fail(" is already in the game" + when);
      state = PlayerState{true, true, false, 0, {}};
      return true;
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
      state = PlayerState{false, false, false, 0, " (left at " + Number_Text(event.at) + " s)"};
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
  plan.steps.clear();
  for (const PlanItem& item : items) {
    Problem problem{0, {}};
    if (!Play(item, scenario, players, problem)) {
      if (problem.line == 0) continue;  // a respawn whose death no longer stands
      error = ScenarioError{scenario.file, problem.line, 0, problem.message};
      return false;
    }
    plan.steps.push_back(item.event);
  }
  return true;
}

}  // namespace simhost::match
