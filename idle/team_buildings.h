// The teams' buildings one check has found so far: the score's building rule
// and the nearby-building text ask for the same refinery and power plant, and
// the host is asked for each only once.
#pragma once

#include "host/host_types.h"

class TeamBuildings {
 public:
  // None found yet; the entries are written before they are read, so a check
  // does not clear them.
  TeamBuildings() {}

  // The team's building of that kind (empty where it has none), from the host
  // the first time it is asked for.
  HostObject Find(int team, int kind) {
    for (int i = 0; i < count_; ++i) {
      if (found_[i].team == team && found_[i].kind == kind) return found_[i].building;
    }
    return Look_Up(team, kind);
  }

 private:
  HostObject Look_Up(int team, int kind);

  struct Found {
    int team;
    int kind;
    HostObject building;
  };
  // The five kinds of one team, and the two of the rule's team where that differs.
  static constexpr int HELD = 7;
  Found found_[HELD];
  int count_ = 0;  // entries of found_ written
};
