// The benchmark server of one check: two players in the game (a check needs
// two), one of them with a soldier, so that every step of the clock by the
// interval brings exactly one detector check.
#pragma once

#include <string>

#include "bench/bench_server.h"

namespace bench {

struct OneDetector {
  explicit OneDetector(const std::string& name) : server(name) {
    server.Join_Without_Soldier(2, "Orrin", 1);
    server.Build_Bases();
    soldier = server.Join(1, "Kestrel", 0, {200, 0, 200});
    // The first snapshot is taken; the first check is the next thing due.
    server.Run_Until(FIRST_SNAPSHOT_SECONDS + 0.5);
  }
  // The time the next check comes due.
  double Next_Due() { return now += WAIT_SECONDS; }
  BenchServer server;
  HostObject soldier = nullptr;
  double now = FIRST_SNAPSHOT_SECONDS + 0.5;
};

}  // namespace bench
