#include "idle/near_building.h"

#include <cstdint>
#include <limits>

#include "host/accessors.h"
#include "host/host_handovers.h"

namespace {

using namespace std::string_view_literals;

struct NearbyBuilding {
  float limit;                // strictly closer than this names the building
  std::string_view team_one;  // texts for team 1 and team 0
  std::string_view team_zero;
};

// By slot of idle/team_buildings.h, the order they are looked up in.
constexpr NearbyBuilding NEARBY_BUILDINGS[BASE_BUILDING_COUNT] = {
    {35.0f, ", near Refinery"sv, ", near Refinery"sv},
    {35.0f, ", near Power Plant"sv, ", near Power Plant"sv},
    {34.0f, ", near Barracks"sv, ", near Drill Hall"sv},
    {15.0f, ", near Guard Tower"sv, ", near Spire"sv},
    {35.0f, ", near Vehicle Yard"sv, ", near Landing Field"sv},
};

constexpr float NO_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float NO_DISTANCE = std::numeric_limits<float>::infinity();

// One text's look at the five buildings: the positions of the candidates,
// by slot, then the nearest of them. Each step is inlined at each of the
// five slots, so that each slot is a constant (a loop over them, with its
// count and each slot's bit and position to work out, cost some 60
// instructions more).
struct NearestBuilding {
  uint32_t candidates = 0;  // a bit per slot: only their positions are written
  Vector3 positions[BASE_BUILDING_COUNT];
  // The nearest is strictly closer than every other candidate; a tie or a
  // NaN leaves none. The distances are weighed as they come: a strictly
  // smaller one leads, until another candidate's is not strictly greater,
  // which leaves none in the lead (-1) at that distance. A NaN makes the
  // least distance NaN, which no later distance is below and no limit above.
  // Before the first candidate none leads, at a distance every number is
  // below.
  int nearest = -1;
  float least = NO_DISTANCE;
};

// The team's building in that slot is a candidate where the team has one: a
// kind the team has no building of gives no object, and no position is asked
// for it.
inline __attribute__((always_inline)) void Look_At(TeamBuildings& buildings, BaseBuilding slot,
                                                   NearestBuilding& look) {
  HostObject building = buildings.Find(slot);
  if (building == nullptr) return;
  look.candidates |= 1u << slot;
  Read_Object_Position(building, look.positions[slot]);
}

inline __attribute__((always_inline)) void Weigh(const Vector3& soldier_position, BaseBuilding slot,
                                                 NearestBuilding& look) {
  if ((look.candidates & (1u << slot)) == 0) return;
  const float distance = commands->Get_Point_Distance(soldier_position, look.positions[slot]);
  if (distance < look.least) {
    look.nearest = slot;
    look.least = distance;
  } else if (!(look.least < distance)) {
    look.nearest = -1;
    if (!(distance == look.least)) look.least = NO_NUMBER;
  }
}

}  // namespace

std::string_view Near_Building_Text(HostObject soldier, PlayerRecord* record,
                                    bool buildings_readable, TeamBuildings& buildings) {
  // Without the player's team or the team's buildings there is nothing to name.
  if (!buildings_readable || !Player_Teams_Readable()) return {};
  const int team = record != nullptr ? Read_Bound_Player_Team(*record) : 0;
  if (team != 0 && team != 1) return {};

  buildings.Set_Team(team);
  NearestBuilding look;
  Look_At(buildings, REFINERY, look);
  Look_At(buildings, POWER_PLANT, look);
  Look_At(buildings, BARRACKS, look);
  Look_At(buildings, GUARD_TOWER, look);
  Look_At(buildings, VEHICLE_YARD, look);
  Vector3 soldier_position;
  Read_Object_Position(soldier, soldier_position);
  Weigh(soldier_position, REFINERY, look);
  Weigh(soldier_position, POWER_PLANT, look);
  Weigh(soldier_position, BARRACKS, look);
  Weigh(soldier_position, GUARD_TOWER, look);
  Weigh(soldier_position, VEHICLE_YARD, look);
  if (look.nearest < 0) return {};
  const NearbyBuilding& building = NEARBY_BUILDINGS[look.nearest];
  if (!(look.least < building.limit)) return {};
  return team == 1 ? building.team_one : building.team_zero;
}
