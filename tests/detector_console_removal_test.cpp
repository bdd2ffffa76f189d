// A host console that acts on the page at once, as a removal command would:
// while it runs the page it destroys the soldier's detector (or takes the
// soldier out of the game). The page is the check's last act: the detector is
// never touched after it, no timer is started for a destroyed script, and the
// report line was written before the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/contract/bound_functions.h"
#include "simhost/process/host_image.h"
#include "simhost/scripts/request_script_destroy.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using simhost::StandIn;

enum class Removal { DESTROY_DETECTOR, REMOVE_SOLDIER };

struct RemovalCase {
  const char* label;
  Removal removal;
};

void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.label; }

// What the console acts on when the next page arrives.
struct PendingRemoval {
  simhost::Host* host = nullptr;
  HostObject soldier = nullptr;
  Removal removal = Removal::DESTROY_DETECTOR;
  size_t log_lines_at_page = 0;
};
PendingRemoval pending;

// The host's console, which runs a page at once: the soldier's scripts go
// inside the call.
int HOST_CDECL Removing_Console(const char* command) {
  const int result = simhost::bound::Host_Console_Input(command);
  if (pending.host == nullptr) return result;
  simhost::Host& host = *pending.host;
  HostObject soldier = pending.soldier;
  pending.host = nullptr;
  pending.log_lines_at_page =
      log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(Server_Log_Name())).size();
  if (pending.removal == Removal::REMOVE_SOLDIER) {
    simhost::Remove_From_Game(host, soldier);
  } else {
    for (void* script : StandIn().world.Scripts_On(soldier))
      simhost::Request_Script_Destroy(script);
  }
  return result;
}

class DetectorConsoleRemoval : public DetectorCaseTest<RemovalCase> {};

TEST_P(DetectorConsoleRemoval, ThePageIsTheLastThingTheCheckDoes) {
  DetectorIni ini;
  ini.page = true;
  ini.page_text = "you will be removed";
  Start_Host(ini);
  Spawn_Pair();
  ASSERT_TRUE(simhost::Redirect_Binding(simhost::Binding::Host_Console_Input,
                                        reinterpret_cast<const void*>(&Removing_Console)));
  void* detector = Detector();
  pending = PendingRemoval{host.get(), soldier, GetParam().removal, 0};

  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  EXPECT_EQ(pending.host, nullptr) << "the page never reached the console";
  EXPECT_EQ(pending.log_lines_at_page, 1u) << "the report line comes before the page";
  EXPECT_EQ(StandIn().world.Console().Commands(),
            std::vector<std::string>{"ppage 1 you will be removed"});
  EXPECT_FALSE(StandIn().heap.Is_Live(detector));
  EXPECT_FALSE(StandIn().attached_scripts.Holds(detector));
  for (const simhost::PendingTimer& timer : StandIn().clock.Pending_Timers()) {
    EXPECT_NE(timer.script, detector) << "a timer of the destroyed detector";
  }
  // Nothing more comes from the soldier's detector.
  StandIn().clock.Run_Until(Check_Time(4));
  EXPECT_TRUE(New_Lines().empty());
  EXPECT_EQ(StandIn().world.Console().Commands().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Removals, DetectorConsoleRemoval,
                         testing::Values(RemovalCase{"DestroysTheDetector",
                                                     Removal::DESTROY_DETECTOR},
                                         RemovalCase{"RemovesTheSoldier", Removal::REMOVE_SOLDIER}),
                         CaseName());

}  // namespace
}  // namespace detector_fixture
