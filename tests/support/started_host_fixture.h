// The product module started in the stand-in host through the framework's four
// calls, for the attachment, activity and host-ABI tests; and the host calls of
// one kind, read back from the call log.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"
#include "tests/support/clean_host_fixture.h"

namespace started_host_fixture {

// Every call of one host operation since the log was last cleared.
inline std::vector<simhost::HostCall> Calls_Of(const std::string& name) {
  std::vector<simhost::HostCall> found;
  for (const simhost::HostCall& call : simhost::StandIn().call_log.Calls()) {
    if (call.name == name) found.push_back(call);
  }
  return found;
}

// The Host_Alloc calls the start-up makes before it registers the
// object-create hook (the last of them is the hook record), counted in a
// module loaded and unloaded for the purpose.
inline size_t Allocations_Before_Object_Create_Hook() {
  simhost::Host host;
  host.Plugin_Load();
  host.Check_Version();
  host.Set_Destroy_Callback();
  simhost::StandIn().call_log.Clear();
  host.Set_Commands();
  size_t count = 0;
  for (const simhost::HostCall& call : simhost::StandIn().call_log.Calls()) {
    if (call.name == "NewAddObjectCreateHook") break;
    if (call.name == "Host_Alloc") ++count;
  }
  host.Unload();
  return count;
}

// The words Send_Object_Custom receives for an activity event from the
// soldier to itself: parameter 0 and a delay of exactly +0.0 (all bits clear).
inline std::vector<uint32_t> Activity_Words(HostObject soldier, int code) {
  return {simhost::Word(soldier), simhost::Word(soldier), simhost::Word(code), 0u, 0u};
}

// The product module, started through the framework's four calls; each test
// ends with it unloaded and the host clean.
class StartedHost : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.Start()); }
  void TearDown() override { clean_host_fixture::Unload_And_Expect_Clean(host); }

  simhost::Host host;
};

}  // namespace started_host_fixture
