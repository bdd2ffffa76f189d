/*
 * Keeps each host answer, an empty one too, while found_ has room.
 */
#include "idle/team_buildings.h"

#include "host/accessors.h"

HostObject TeamBuildings::Look_Up(int team, int kind) {
  HostObject building = Find_Team_Building(team, kind);
  if (count_ < HELD) found_[count_++] = {team, kind, building};
  return building;
}
