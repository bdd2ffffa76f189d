// A host script whose name slot gives null has no name: it matches no name,
// the look-up goes on past it, and the object-create hook still attaches the
// module's scripts to an object that carries one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace started_host_fixture {
namespace {

using simhost::StandIn;

struct NamelessCase {
  const char* label;
  bool vehicle;
  // Host scripts on the object before it is announced; null: one without a name.
  std::vector<const char*> scripts;
  bool module_script_attached;
};

void PrintTo(const NamelessCase& c, std::ostream* out) { *out << c.label; }

class NamelessHostScript : public StartedHost, public testing::WithParamInterface<NamelessCase> {};

TEST_P(NamelessHostScript, MatchesNoNameAndTheLookUpGoesOn) {
  const NamelessCase& c = GetParam();
  StandIn().world.Add_Player(1, "Kestrel", 0);
  HostObject object = c.vehicle ? StandIn().world.Add_Vehicle(0) : StandIn().world.Add_Soldier(1);
  for (const char* name : c.scripts) {
    if (name == nullptr) {
      StandIn().world.Add_Nameless_Host_Script(object);
    } else {
      StandIn().world.Add_Host_Script(object, name);
    }
  }
  StandIn().call_log.Clear();
  simhost::Announce_Object(host, object);
  EXPECT_EQ(StandIn().call_log.Count("Get_Script_Name"), c.scripts.size());
  EXPECT_EQ(StandIn().call_log.Count("Attach_Object_Script"), c.module_script_attached ? 1u : 0u);
  EXPECT_EQ(StandIn().world.Scripts_On(object).size(),
            c.scripts.size() + (c.module_script_attached ? 1u : 0u));
}

INSTANTIATE_TEST_SUITE_P(
    Objects, NamelessHostScript,
    testing::Values(NamelessCase{"SoldierWithANamelessScript", false, {nullptr}, true},
                    NamelessCase{"SoldierWithTwoNamelessScripts", false, {nullptr, nullptr}, true},
                    NamelessCase{"SoldierWithTheDetectorAfterANamelessScript",
                                 false,
                                 {nullptr, "veld_stillmark"},
                                 false},
                    NamelessCase{
                        "VehicleWithANamelessScript", true, {"Glasswater_Gate", nullptr}, true},
                    NamelessCase{"VehicleWithItsScriptAfterANamelessScript",
                                 true,
                                 {nullptr, "Veld_AFK_Vehicle_Check"},
                                 false}),
    [](const testing::TestParamInfo<NamelessCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace started_host_fixture
