// A started host with the test build of the plug-in, for the accessor tests:
// the game world starts empty, the call log is cleared after start-up, and the
// end unloads the plug-in and checks that the host is clean
// (clean_host_fixture::Expect_Clean_Host).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"
#include "tests/probe/internals.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/probe_host_fixture.h"

namespace accessor_fixture {

// A host text handed to the test: its characters and its block's size.
struct TakenText {
  bool present;
  std::string text;
  uint32_t block_size;
};

class HostedPlugin {
 protected:
  void Start_Host(int build) {
    simhost::HostOptions options = probe_host_fixture::Probe_Options();
    options.image = simhost::Layout_For_Build(build);
    host = std::make_unique<simhost::Host>(options);
    ASSERT_TRUE(host->Plugin().Loaded());
    ASSERT_TRUE(host->Start());
    in = probe_host_fixture::Probe_Internals(*host);
    simhost::StandIn().call_log.Clear();
  }

  void Finish_Host() { clean_host_fixture::Unload_And_Expect_Clean(*host); }

  // The calls into the game world, leaving out the host's memory operations.
  static std::vector<std::string> World_Calls() {
    std::vector<std::string> names;
    for (const std::string& name : simhost::StandIn().call_log.Names()) {
      if (name != "Host_Alloc" && name != "Host_Free") names.push_back(name);
    }
    return names;
  }

  static void Clear_Calls() { simhost::StandIn().call_log.Clear(); }

  // Takes over a text the plug-in handed out and releases it as its owner must.
  TakenText Take(char* text) {
    if (text == nullptr) return {false, "", 0};
    TakenText taken{true, text, simhost::StandIn().heap.Size_Of(text)};
    in->Host_Free_Array(text);
    return taken;
  }

  std::unique_ptr<simhost::Host> host;
  const StillmarkInternals* in = nullptr;
  simhost::GameWorld& world = simhost::StandIn().world;
};

class AccessorTest : public testing::Test, protected HostedPlugin {
 protected:
  void SetUp() override { Start_Host(0); }
  void TearDown() override { Finish_Host(); }
};

// The same, for each host build in the parameter.
class AccessorBuildTest : public testing::TestWithParam<int>, protected HostedPlugin {
 protected:
  void SetUp() override { Start_Host(GetParam()); }
  void TearDown() override { Finish_Host(); }
};

using Names = std::vector<std::string>;

}  // namespace accessor_fixture
