// The order in which a match happens: every timeline event, every player's
// joining and leaving, every respawn, every building's destruction and every
// change of map with the new soldiers it brings, sorted by time.
// Building the plan also plays the match through once on paper, so that an
// event that cannot happen (a dead player moving, a player who is not in the
// game chatting, leaving a vehicle one is not in) is a problem with its line
// before the plug-in is even loaded.
#pragma once

#include <vector>

#include "tools/stillmark-host/match/scenario.h"
#include "tools/stillmark-host/match/scenario_error.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

struct MatchPlan {
  std::vector<TimelineEvent> steps;  // in the order they happen
};

// At one time: the map changes first (each followed by the new soldiers of
// the players then in the game), then players join, then respawns come,
// then buildings fall, then the timeline's events in file order, and last
// the players leave whose leaves_at it is. Every JOIN step carries the player
// ID it joins under; two players in the game never share one.
bool Build_Match_Plan(const Scenario& scenario, MatchPlan& plan, ScenarioError& error);

}  // namespace stillmark_host::match
