#include "idle/near_building.h"

#include "host/accessors.h"
#include "host/host_handovers.h"

namespace {

struct NearbyBuilding {
  int kind;
  float limit;           // strictly closer than this names the building
  const char* team_one;  // texts for team 1 and team 0
  const char* team_zero;
};

// In the order they are looked up.
constexpr NearbyBuilding NEARBY_BUILDINGS[] = {
    {3, 35.0f, ", near Refinery", ", near Refinery"},
    {0, 35.0f, ", near Power Plant", ", near Power Plant"},
    {1, 34.0f, ", near Barracks", ", near Drill Hall"},
    {9, 15.0f, ", near Guard Tower", ", near Spire"},
    {2, 35.0f, ", near Vehicle Yard", ", near Landing Field"},
};
constexpr int BUILDING_COUNT = sizeof(NEARBY_BUILDINGS) / sizeof(NEARBY_BUILDINGS[0]);

}  // namespace

const char* Near_Building_Text(HostObject soldier) {
  // Without the player's team or the team's buildings there is nothing to name.
  if (!Player_Teams_Readable() || !Team_Buildings_Readable()) return "";
  PlayerRecord* record = Find_Player_Record(Player_Id_Of(soldier));
  const int team = record != nullptr ? Read_Player_Team(record) : 0;
  if (team != 0 && team != 1) return "";

  // A kind the team has no building of gives no object: it is no candidate,
  // and no position is asked for it.
  bool present[BUILDING_COUNT];
  Vector3 building_positions[BUILDING_COUNT]{};
  for (int i = 0; i < BUILDING_COUNT; ++i) {
    HostObject building = Find_Team_Building(team, NEARBY_BUILDINGS[i].kind);
    present[i] = building != nullptr;
    if (present[i]) building_positions[i] = commands->Get_Object_Position(building);
  }
  const Vector3 soldier_position = commands->Get_Object_Position(soldier);
  float distances[BUILDING_COUNT]{};
  for (int i = 0; i < BUILDING_COUNT; ++i) {
    if (present[i]) {
      distances[i] = commands->Get_Point_Distance(soldier_position, building_positions[i]);
    }
  }

  // The nearest is strictly closer than every other candidate; a tie or a NaN
  // leaves none. Where one candidate is strictly closer than all others, the
  // first strictly smaller distance met leads to it; the second pass checks
  // that the one found is strictly closer than every other.
  int nearest = -1;
  for (int i = 0; i < BUILDING_COUNT; ++i) {
    if (present[i] && (nearest < 0 || distances[i] < distances[nearest])) nearest = i;
  }
  if (nearest < 0) return "";
  for (int j = 0; j < BUILDING_COUNT; ++j) {
    if (j != nearest && present[j] && !(distances[nearest] < distances[j])) return "";
  }
  if (!(distances[nearest] < NEARBY_BUILDINGS[nearest].limit)) return "";
  return team == 1 ? NEARBY_BUILDINGS[nearest].team_one : NEARBY_BUILDINGS[nearest].team_zero;
}
