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

}  // namespace

std::string_view Near_Building_Text(HostObject soldier, PlayerRecord* record,
                                    TeamBuildings& buildings) {
  // Without the player's team or the team's buildings there is nothing to name.
  if (!Player_Teams_Readable() || !Team_Buildings_Readable()) return {};
  const int team = record != nullptr ? Read_Player_Team(record) : 0;
  if (team != 0 && team != 1) return {};

  // The candidates in look-up order, each slot with its building's position:
  // a kind the team has no building of gives no object, and is no candidate,
  // so no position is asked for it. Only the candidates' entries are written.
  buildings.Set_Team(team);
  BaseBuilding slots[BASE_BUILDING_COUNT];
  Vector3 positions[BASE_BUILDING_COUNT];
  int count = 0;
  for (int slot = 0; slot < BASE_BUILDING_COUNT; ++slot) {
    HostObject building = buildings.Find(static_cast<BaseBuilding>(slot));
    if (building == nullptr) continue;
    slots[count] = static_cast<BaseBuilding>(slot);
    Read_Object_Position(building, positions[count]);
    ++count;
  }
  Vector3 soldier_position;
  Read_Object_Position(soldier, soldier_position);
  if (count == 0) return {};

  // The nearest is strictly closer than every other candidate; a tie or a NaN
  // leaves none. One pass over the distances, as they come: a strictly
  // smaller distance leads, and is alone until another candidate is not
  // strictly farther. A NaN makes the least distance NaN, which no later
  // distance is below and no limit above, so that none is found.
  float least = commands->Get_Point_Distance(soldier_position, positions[0]);
  int nearest = 0;
  bool alone = true;
  for (int i = 1; i < count; ++i) {
    const float distance = commands->Get_Point_Distance(soldier_position, positions[i]);
    if (distance < least) {
      nearest = i;
      least = distance;
      alone = true;
    } else if (!(least < distance)) {
      alone = false;
      if (!(distance == least)) least = NO_NUMBER;
    }
  }
  const NearbyBuilding& building = NEARBY_BUILDINGS[slots[nearest]];
  if (!alone || !(least < building.limit)) return {};
  return team == 1 ? building.team_one : building.team_zero;
}
