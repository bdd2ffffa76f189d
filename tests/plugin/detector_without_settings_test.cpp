// The detector on a soldier the host attaches it to itself while the module
// runs without settings (the host gave no block for them): it waits 1 second
// between snapshot and check, as the settings' least wait_time, never 0.
#include <gtest/gtest.h>

#include <vector>

#include "simhost/host.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"
#include "simhost/world/host_clock.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

using simhost::StandIn;

TEST(DetectorWithoutSettings, WaitsOneSecond) {
  scratch_fixture::ServerDirectory directory("[General]\nwait_time=10\n");
  {
    simhost::Host host;
    host.Plugin_Load();
    host.Check_Version();
    host.Set_Destroy_Callback();
    // The settings object is the start-up's first block.
    StandIn().heap.Fail_Allocation(1);
    ASSERT_TRUE(host.Set_Commands());
    StandIn().heap.Fail_Allocation(0);
    StandIn().world.Add_Player(1, "Kestrel", 0);
    StandIn().world.Add_Player(2, "Orrin", 1);
    HostObject soldier = StandIn().world.Add_Soldier(1);
    // As a map's own objects may carry the script from the host's side.
    ASSERT_NE(StandIn().attached_scripts.Attach(soldier, "Veld_Stillmark", ""), nullptr);
    // The snapshot after 3 seconds; then each check, and the next, 1 second apart.
    for (double at : {3.0, 4.0, 5.0}) {
      StandIn().clock.Run_Until(at);
      const std::vector<simhost::PendingTimer> pending = StandIn().clock.Pending_Timers();
      ASSERT_EQ(pending.size(), 1u) << "at " << at;
      EXPECT_DOUBLE_EQ(pending[0].due, at + 1.0) << "at " << at;
      EXPECT_EQ(pending[0].number, 2) << "at " << at;
    }
    host.Unload();
  }
  clean_host_fixture::Expect_Clean_Host();
}

}  // namespace
