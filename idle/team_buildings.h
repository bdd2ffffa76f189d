// The teams' base buildings one check has found so far: the score's building
// rule and the nearby-building text ask for the same refinery and power
// plant, and the host is asked for each only once.
#pragma once

#include <cstdint>

#include "host/host_types.h"

// The five base buildings the detector asks for, each in a slot of its own,
// in the order the nearby-building text looks them up.
enum BaseBuilding : uint8_t {
  REFINERY,      // kind 3
  POWER_PLANT,   // kind 0
  BARRACKS,      // kind 1
  GUARD_TOWER,   // kind 9
  VEHICLE_YARD,  // kind 2
  BASE_BUILDING_COUNT,
};

// Used only where Team_Buildings_Readable() holds (host/accessors.h): the
// look-ups call the building bindings without testing them again.
class TeamBuildings {
 public:
  // None found yet; a slot is written before it is read, so a check does not
  // clear them.
  TeamBuildings() {}

  // The team the look-ups are for: the score's rule asks for the soldier's
  // team and the nearby-building text for his player's, and where the two
  // differ, the buildings found for the first are forgotten.
  void Set_Team(int team) {
    if (team == team_) return;
    team_ = team;
    found_ = 0;
  }

  // The team's building in that slot (empty where it has none), from the host
  // the first time it is asked for.
  HostObject Find(BaseBuilding slot) {
    const uint32_t bit = 1u << slot;
    if ((found_ & bit) == 0) {
      found_ |= bit;
      buildings_[slot] = Look_Up(team_, slot);
    }
    return buildings_[slot];
  }

 private:
  static HostObject Look_Up(int team, BaseBuilding slot);

  int team_ = 0;
  uint32_t found_ = 0;  // a bit per slot of buildings_ written, for team_
  HostObject buildings_[BASE_BUILDING_COUNT];
};
