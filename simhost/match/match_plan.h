// The order in which a match happens: every timeline event, every player's
// joining, every respawn and every building's destruction, sorted by time.
// Building the plan also plays the match through once on paper, so that an
// event that cannot happen (a dead player moving, a player who is not in the
// game chatting, leaving a vehicle one is not in) is a problem with its line
// before the plug-in is even loaded.
#pragma once

#include <vector>

#include "simhost/match/scenario.h"
#include "simhost/match/scenario_error.h"

namespace simhost::match {

struct MatchPlan {
  std::vector<TimelineEvent> steps;  // in the order they happen
};

// At one time: players join first, then respawns, then buildings fall, then
// the timeline's events in file order.
bool Build_Match_Plan(const Scenario& scenario, MatchPlan& plan, ScenarioError& error);

}  // namespace simhost::match
