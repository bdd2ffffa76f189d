// Shared by the attachment and activity-signal tests: a started stand-in host
// that ends every test unloaded with no plug-in block live, no heap fault and
// no call through a trap; and the host calls of one kind, read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"

namespace started_host_fixture {

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Every call of one host operation since the log was last cleared.
inline std::vector<simhost::HostCall> Calls_Of(const std::string& name) {
  std::vector<simhost::HostCall> found;
  for (const simhost::HostCall& call : simhost::StandIn().call_log.Calls()) {
    if (call.name == name) found.push_back(call);
  }
  return found;
}

// The words Send_Object_Custom receives for an activity event from the
// soldier to itself: parameter 0 and a delay of exactly +0.0 (all bits clear).
inline std::vector<uint32_t> Activity_Words(HostObject soldier, int code) {
  return {simhost::Word(soldier), simhost::Word(soldier), simhost::Word(code), 0u, 0u};
}

inline void Expect_Clean_After_Unload() {
  const simhost::CheckingHeap& heap = simhost::StandIn().heap;
  EXPECT_EQ(heap.Live_Count(), 0u);
  EXPECT_EQ(heap.Leak_Report(), "");
  EXPECT_TRUE(heap.Errors().empty()) << Joined(heap.Errors());
  EXPECT_TRUE(simhost::StandIn().call_log.Unexpected_Calls().empty())
      << Joined(simhost::StandIn().call_log.Unexpected_Calls());
}

// The product module, started through the framework's four calls.
class StartedHost : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.Start()); }
  void TearDown() override {
    host.Unload();
    Expect_Clean_After_Unload();
  }

  simhost::Host host;
};

}  // namespace started_host_fixture
