// The host calls the chat export by name, whatever became of the command
// table: before any table was handed over, or after the module refused one,
// a chat message makes no host call at all.
#include <gtest/gtest.h>

#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace started_host_fixture {
namespace {

using simhost::StandIn;

struct ChatCase {
  const char* name;
  uint32_t table_version;  // 0: no table handed over at all
};

class ChatWithoutAcceptedTable : public testing::TestWithParam<ChatCase> {};

TEST_P(ChatWithoutAcceptedTable, SendsNothing) {
  simhost::HostOptions options;
  if (GetParam().table_version != 0) options.table_version = GetParam().table_version;
  {
    simhost::Host host(options);
    host.Plugin_Load();
    host.Check_Version();
    host.Set_Destroy_Callback();
    if (GetParam().table_version != 0) {
      EXPECT_FALSE(host.Set_Commands());
    }
    StandIn().world.Add_Player(7, "Kestrel", 0);
    StandIn().world.Add_Soldier(7);
    StandIn().call_log.Clear();

    simhost::Chat(host, 7, u"anyone there?");

    EXPECT_EQ(StandIn().call_log.Names(), std::vector<std::string>{});
    host.Unload();
  }
  clean_host_fixture::Expect_Clean_Host();
}

INSTANTIATE_TEST_SUITE_P(Tables, ChatWithoutAcceptedTable,
                         testing::Values(ChatCase{"NoTableYet", 0}, ChatCase{"RefusedVersion", 175},
                                         ChatCase{"OlderVersion", 173}),
                         [](const testing::TestParamInfo<ChatCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace started_host_fixture
