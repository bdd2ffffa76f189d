// The host calling the module out of order: script events and handlers before
// any command table was accepted (none handed over, a refused one, no table
// at all) do nothing and call the host for nothing; a table accepted before
// Orvex_Plugin_Load starts the module without its records, and it works.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "idle/activity_events.h"
#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/scripts/attached_scripts.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"
#include "simhost/world/host_clock.h"
#include "simhost/world/save_file.h"
#include "tests/probe/internals.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace {

namespace fs = std::filesystem;
using clean_host_fixture::Expect_Clean_Host;
using simhost::Host;
using simhost::StandIn;

enum class Table { NONE_HANDED_OVER, REFUSED, NULL_TABLE, NULL_VARIABLE };

struct WithoutTableCase {
  const char* label;
  Table table;
};

void PrintTo(const WithoutTableCase& c, std::ostream* out) { *out << c.label; }

class EventsWithoutAcceptedTable : public testing::TestWithParam<WithoutTableCase> {};

TEST_P(EventsWithoutAcceptedTable, DoNothingAndCallTheHostForNothing) {
  const WithoutTableCase& c = GetParam();
  {
    simhost::HostOptions options = probe_host_fixture::Probe_Options();
    if (c.table == Table::REFUSED) options.table_version = 175;
    Host host(options);
    host.Plugin_Load();
    host.Check_Version();
    host.Set_Destroy_Callback();
    const auto set_commands =
        host.Plugin().Export_As<simhost::Set_Script_Commands_Fn>("Set_Script_Commands");
    void* no_table = nullptr;
    if (c.table == Table::REFUSED) {
      EXPECT_FALSE(host.Set_Commands());
    } else if (c.table == Table::NULL_TABLE) {
      EXPECT_FALSE(set_commands(&no_table));
    } else if (c.table == Table::NULL_VARIABLE) {
      EXPECT_FALSE(set_commands(nullptr));
    }

    const StillmarkInternals* internals = probe_host_fixture::Probe_Internals(host);
    StandIn().world.Add_Player(1, "Kestrel", 0);
    StandIn().world.Add_Player(2, "Orrin", 1);
    HostObject soldier = StandIn().world.Add_Soldier(1);
    HostObject vehicle = StandIn().world.Add_Vehicle(0);
    const simhost::ModuleScriptCaller& caller = StandIn().attached_scripts.Caller();
    void* detector = caller.Create("Veld_Stillmark");
    void* vehicle_check = caller.Create("Veld_AFK_Vehicle_Check");
    ASSERT_NE(detector, nullptr);
    ASSERT_NE(vehicle_check, nullptr);
    simhost::SaveFile save;
    StandIn().call_log.Clear();

    // Every event and handler the host could deliver.
    caller.Attach_To(detector, soldier);
    caller.On_Created(detector, soldier);
    caller.Timer_Expired(detector, soldier, 1);
    caller.Timer_Expired(detector, soldier, 2);
    caller.Custom_Event(detector, soldier, IDLE_EVENT_CHAT, 0, soldier);
    caller.Attach_To(vehicle_check, vehicle);
    caller.Custom_Event(vehicle_check, vehicle, HOST_EVENT_VEHICLE_ENTERED, 0, soldier);
    caller.Custom_Event(vehicle_check, vehicle, HOST_EVENT_VEHICLE_EXITED, 0, soldier);
    caller.Save_State(detector, save);
    caller.Load_State(detector, save);
    internals->Handle_Object_Created(nullptr, soldier);
    internals->Handle_Object_Created(nullptr, vehicle);
    internals->Handle_Purchase(reinterpret_cast<void*>(simhost::PURCHASE_FIRST_WORD), soldier);
    simhost::Chat(host, 1, u"anyone?");
    StandIn().clock.Run_Until(60.0);

    EXPECT_EQ(StandIn().call_log.Names(), std::vector<std::string>{});
    EXPECT_TRUE(StandIn().clock.Pending_Timers().empty());
    EXPECT_TRUE(save.Chunks().empty());
    caller.Destroy(detector);
    caller.Destroy(vehicle_check);
    host.Unload();
  }
  Expect_Clean_Host();
}

INSTANTIATE_TEST_SUITE_P(Tables, EventsWithoutAcceptedTable,
                         testing::Values(WithoutTableCase{"NoneHandedOver",
                                                          Table::NONE_HANDED_OVER},
                                         WithoutTableCase{"Refused", Table::REFUSED},
                                         WithoutTableCase{"NullTable", Table::NULL_TABLE},
                                         WithoutTableCase{"NullVariable", Table::NULL_VARIABLE}),
                         [](const testing::TestParamInfo<WithoutTableCase>& info) {
                           return std::string(info.param.label);
                         });

// The table comes before Orvex_Plugin_Load: no extension library, no records.
// The module starts without them (nothing registered, no game-log line but
// one server-log line about the library, the settings without a map section) and the scripts the
// host attaches by name still watch their soldiers.
TEST(TableBeforePluginLoad, StartsWithoutTheRecordsAndTheDetectorWorks) {
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary("stillmark.ini",
                                "[General]\nwait_time=10\npm_afk_marked_player=false\n"
                                "[Glasswater]\nwait_time=500\n");
  fs::create_directory("data");
  {
    Host host;
    host.Records().Set_Log_Flags(1, 1);
    host.Records().Set_Log_Prefix("Glasswater");
    host.Set_Destroy_Callback();
    EXPECT_TRUE(host.Set_Commands());
    EXPECT_TRUE(host.Extension().Calls().empty());
    StandIn().world.Add_Player(1, "Kestrel", 0);
    StandIn().world.Add_Player(2, "Orrin", 1);
    HostObject soldier = StandIn().world.Add_Soldier(1);
    ASSERT_NE(StandIn().attached_scripts.Attach(soldier, "Veld_Stillmark", ""), nullptr);
    StandIn().clock.Run_Until(3.0 + 10.0);
    const std::vector<std::string> lines = log_file_fixture::Log_Lines(
        scratch_fixture::Read_Binary("tarlog_" + log_file_fixture::Today_Text() + ".txt"));
    // The server log, the one log without the configuration record, says the
    // library is unknown; then the report.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("vorn.dll was not handed over before the command table", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("[AFK] Kestrel's position(count: 1)", 0), 0u) << lines[1];
    EXPECT_FALSE(fs::exists("Glasswater_" + log_file_fixture::Today_Text() + ".txt"));
    host.Unload();
  }
  EXPECT_FALSE(fs::exists("data/TEMPstillmark.ini"));
  Expect_Clean_Host();
}

}  // namespace
