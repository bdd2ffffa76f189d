// The whole road of one check: start-up, a soldier created, the detector
// attached by the object-create hook, its timers on the host clock, and the
// report line in the server log with the page on the console.
#include <gtest/gtest.h>

#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"
#include "simhost/world/host_clock.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

using simhost::StandIn;

TEST(DetectorEndToEnd, AnIdlePlayerIsReportedAndPaged) {
  scratch_fixture::ServerDirectory directory(
      "[General]\nwait_time=10\nscore_threshold=5\n"
      "pm_marked_player_string=wake up\n");
  {
    simhost::Host host;
    ASSERT_TRUE(host.Start());
    StandIn().world.Add_Player(1, "Kestrel", 0);
    StandIn().world.Add_Player(2, "Orrin", 1);
    HostObject kestrel = simhost::Spawn_Soldier(host, 1, {100, 0, 100});
    HostObject orrin = simhost::Spawn_Soldier(host, 2, {0, 0, 0});
    EXPECT_EQ(StandIn().world.Scripts_On(kestrel).size(), 1u);

    StandIn().clock.Run_Until(3.0 + 10.0 + 0.5);  // snapshot, then the first check
    StandIn().world.Set_Position(orrin, {50, 0, 0});
    StandIn().clock.Run_Until(3.0 + 20.0 + 0.5);  // the second check

    const auto lines = log_file_fixture::Log_Lines(
        scratch_fixture::Read_Binary("tarlog_" + log_file_fixture::Today_Text() + ".txt"));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[AFK] Kestrel's position(count: 1) score(0, count: 1) facing(count: 1) "
                         "shots fired with infantry(count: 1) hasn't changed.",
                         "[AFK] Orrin's position(count: 1) score(0, count: 1) facing(count: 1) "
                         "shots fired with infantry(count: 1) hasn't changed.",
                         "[AFK] Kestrel's position(count: 2) score(0, count: 2) facing(count: 2) "
                         "shots fired with infantry(count: 2) hasn't changed.",
                         "[AFK] Orrin's score(0, count: 2) facing(count: 2) shots fired with "
                         "infantry(count: 2) hasn't changed.",
                     }));
    // Paging is on by default: each report is followed by its player's page.
    EXPECT_EQ(StandIn().world.Console().Commands(),
              (std::vector<std::string>{"ppage 1 wake up", "ppage 2 wake up", "ppage 1 wake up",
                                        "ppage 2 wake up"}));
    host.Unload();
  }
  clean_host_fixture::Expect_Clean_Host();
}

}  // namespace
