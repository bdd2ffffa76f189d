// A host console that acts on the first command it is given as a removal
// command would: while it runs that command it destroys the soldier's
// detector or takes the soldier out of the game. It counts the server log's
// lines at that moment, so a test sees what was written before the command.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "host/host_types.h"
#include "simhost/contract/bound_functions.h"
#include "simhost/host.h"
#include "simhost/process/host_image.h"
#include "simhost/scripts/request_script_destroy.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "tests/support/detector_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace removal_fixture {

enum class Removal { DESTROY_DETECTOR, REMOVE_SOLDIER };

// What the console acts on when the next command arrives; `host` is cleared
// once it has.
struct PendingRemoval {
  simhost::Host* host = nullptr;
  HostObject soldier = nullptr;
  Removal removal = Removal::DESTROY_DETECTOR;
  size_t log_lines_at_first_command = 0;
};
inline PendingRemoval pending;

// Runs every command; the first one after `pending` is set takes the
// soldier's scripts away inside the call.
inline int HOST_CDECL Removing_Console(const char* command) {
  const int result = simhost::bound::Host_Console_Input(command);
  if (pending.host == nullptr) return result;
  simhost::Host& host = *pending.host;
  HostObject soldier = pending.soldier;
  pending.host = nullptr;
  pending.log_lines_at_first_command =
      log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(detector_fixture::Server_Log_Name()))
          .size();
  if (pending.removal == Removal::REMOVE_SOLDIER) {
    simhost::Remove_From_Game(host, soldier);
  } else {
    for (void* script : simhost::StandIn().world.Scripts_On(soldier))
      simhost::Request_Script_Destroy(script);
  }
  return result;
}

// Puts Removing_Console behind the host's console binding.
inline bool Redirect_Console() {
  return simhost::Redirect_Binding(simhost::Binding::Host_Console_Input,
                                   reinterpret_cast<const void*>(&Removing_Console));
}

// The destroyed detector is gone: its block freed, no longer attached, and no
// timer left for it.
inline void Expect_Detector_Gone(void* detector) {
  EXPECT_FALSE(simhost::StandIn().heap.Is_Live(detector));
  EXPECT_FALSE(simhost::StandIn().attached_scripts.Holds(detector));
  for (const simhost::PendingTimer& timer : simhost::StandIn().clock.Pending_Timers()) {
    EXPECT_NE(timer.script, detector) << "a timer of the destroyed detector";
  }
}

}  // namespace removal_fixture
