#include "idle/team_buildings.h"

#include "host/accessors.h"

namespace {

// The host's building kind of each slot.
constexpr int BASE_BUILDING_KINDS[BASE_BUILDING_COUNT] = {3, 0, 1, 9, 2};

}  // namespace

HostObject TeamBuildings::Look_Up(int team, BaseBuilding slot) {
  return Find_Bound_Team_Building(team, BASE_BUILDING_KINDS[slot]);
}
