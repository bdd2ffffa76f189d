#include "idle/team_buildings.h"

#include "host/accessors.h"

HostObject TeamBuildings::Find(int team, int kind) {
  for (int i = 0; i < count_; ++i) {
    if (found_[i].team == team && found_[i].kind == kind) return found_[i].building;
  }
  HostObject building = Find_Team_Building(team, kind);
  if (count_ < HELD) found_[count_++] = {team, kind, building};
  return building;
}
