#include "idle/near_building.h"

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

// The candidates in look-up order, each slot with its building's position.
// Only the candidates' entries are written.
struct Candidates {
  BaseBuilding slots[BASE_BUILDING_COUNT];
  Vector3 positions[BASE_BUILDING_COUNT];
  int count = 0;
};

// The team's building in that slot is a candidate where the team has one: a
// kind the team has no building of gives no object, and no position is asked
// for it. Inlined at each of the five slots, so that each is a constant.
inline __attribute__((always_inline)) void Add_Candidate(TeamBuildings& buildings,
                                                         BaseBuilding slot,
                                                         Candidates& candidates) {
  HostObject building = buildings.Find(slot);
  if (building == nullptr) return;
  candidates.slots[candidates.count] = slot;
  Read_Object_Position(building, candidates.positions[candidates.count]);
  ++candidates.count;
}

}  // namespace

std::string_view Near_Building_Text(HostObject soldier, PlayerRecord* record,
                                    TeamBuildings& buildings) {
  // Without the player's team or the team's buildings there is nothing to name.
  if (!Player_Teams_Readable() || !Team_Buildings_Readable()) return {};
  const int team = record != nullptr ? Read_Player_Team(record) : 0;
  if (team != 0 && team != 1) return {};

  // The five slots written out, each a constant, instead of a loop over
  // them (a loop's count and the slot's bit and kind cost some 40
  // instructions more).
  buildings.Set_Team(team);
  Candidates candidates;
  Add_Candidate(buildings, REFINERY, candidates);
  Add_Candidate(buildings, POWER_PLANT, candidates);
  Add_Candidate(buildings, BARRACKS, candidates);
  Add_Candidate(buildings, GUARD_TOWER, candidates);
  Add_Candidate(buildings, VEHICLE_YARD, candidates);
  Vector3 soldier_position;
  Read_Object_Position(soldier, soldier_position);
  const int count = candidates.count;
  if (count == 0) return {};
  const Vector3* const positions = candidates.positions;

  // The nearest is strictly closer than every other candidate; a tie or a NaN
  // leaves none. One pass over the distances, as they come: a strictly
  // smaller distance leads, until another candidate is not strictly farther,
  // which leaves none in the lead (-1) at that distance. A NaN makes the least
  // distance NaN, which no later distance is below and no limit above.
  float least = commands->Get_Point_Distance(soldier_position, positions[0]);
  int nearest = 0;
  for (int i = 1; i < count; ++i) {
    const float distance = commands->Get_Point_Distance(soldier_position, positions[i]);
    if (distance < least) {
      nearest = i;
      least = distance;
    } else if (!(least < distance)) {
      nearest = -1;
      if (!(distance == least)) least = NO_NUMBER;
    }
  }
  if (nearest < 0) return {};
  const NearbyBuilding& building = NEARBY_BUILDINGS[candidates.slots[nearest]];
  if (!(least < building.limit)) return {};
  return team == 1 ? building.team_one : building.team_zero;
}
