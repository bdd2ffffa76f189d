// Handing commands to the host console: at most HOST_CONSOLE_COMMAND_LIMIT
// characters, unchanged.
#include "host/accessors.h"
#include "simhost/stand_in_state.h"
#include "tests/support/accessor_fixture.h"

namespace accessor_fixture {
namespace {

using ConsoleCommandTest = AccessorBuildTest;

// Feeds Run_Console_Command texts around the length limit, in builds 0 and 1. A text of up to
// LIMIT characters must reach the console unchanged through one host call; a longer one must cause
// no call, rather than arrive shortened.
TEST_P(ConsoleCommandTest, RunsCommandsUpToTheLimitAndDropsLongerOnes) {
  struct Case {
    size_t length;
    bool runs;
  };
  constexpr size_t LIMIT = HOST_CONSOLE_COMMAND_LIMIT;
  const Case cases[] = {{0, true},     {1, true},          {LIMIT - 1, true},
                        {LIMIT, true}, {LIMIT + 1, false}, {LIMIT + 45, false}};
  for (const Case& item : cases) {
    SCOPED_TRACE(item.length);
    world.Console().Reset();
    Clear_Calls();
    // The 8-character prefix is cut for short lengths and padded with x for long ones: 0 gives an
    // empty text, 1 gives "p". The empty command is still expected to run.
    std::string text = std::string("ppage 7 ").substr(0, item.length);
    text.resize(item.length, 'x');
    in->Run_Console_Command(text.c_str());
    EXPECT_EQ(world.Console().Commands(), item.runs ? Names{text} : Names{});
    EXPECT_EQ(simhost::StandIn().call_log.Count("Host_Console_Input"), item.runs ? 1u : 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(FullBuilds, ConsoleCommandTest, testing::Values(0, 1));

}  // namespace
}  // namespace accessor_fixture
