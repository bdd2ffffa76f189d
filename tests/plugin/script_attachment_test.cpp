// Which new objects get which script when the host announces them to the
// object-create hook, and the host calls that decide it, in order.
#include <string>
#include <vector>

#include "simhost/scripts/attached_scripts.h"
#include "simhost/stand_in_state.h"
#include "tests/support/started_host_fixture.h"

namespace {

using simhost::StandIn;
using started_host_fixture::Calls_Of;
using started_host_fixture::StartedHost;

// Attachments are checked against this exact spelling, while the check for a script already
// carried ignores letter case, so both constants must match the module's names letter for letter.
constexpr const char* DETECTOR = "Veld_Stillmark";
constexpr const char* VEHICLE_CHECK = "Veld_AFK_Vehicle_Check";

// The host calls that decide an attachment, in order, leaving out memory
// operations and what the new script does once attached.
std::vector<std::string> Deciding_Calls() {
  std::vector<std::string> names;
  for (const simhost::HostCall& call : StandIn().call_log.Calls()) {
    // Calls outside this list are dropped, so a new kind of deciding call goes unnoticed by the
    // order checks until its name is added here. Repeats are kept: a soldier's attachment shows
    // Is_Live_Object twice.
    if (call.name == "Is_Player_Controlled" || call.name == "Is_Live_Object" ||
        call.name == "Vehicle_View" || call.name == "Get_Script_Name" ||
        call.name == "Attach_Object_Script") {
      names.push_back(call.name);
    }
  }
  return names;
}

std::vector<std::string> Script_Names_On(HostObject object) {
  std::vector<std::string> names;
  for (void* script : StandIn().world.Scripts_On(object)) {
    // Only a script that attached_scripts holds can be asked for its name through Caller(). Any
    // other is listed as "host script", whatever name the host keeps for it.
    if (simhost::StandIn().attached_scripts.Holds(script)) {
      names.push_back(simhost::StandIn().attached_scripts.Caller().Script_Name(script));
    } else {
      names.push_back("host script");
    }
  }
  return names;
}

// Reads the log since its last Clear(), so the caller must clear it just before the announcement,
// or earlier attachments are counted too.
void Expect_Attached_Once(HostObject object, const char* script) {
  const std::vector<simhost::HostCall> attached = Calls_Of("Attach_Object_Script");
  // Guards attached[0] below. A failed ASSERT leaves only this helper, and the calling test runs
  // on.
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_EQ(attached[0].words[0], simhost::Word(object));
  EXPECT_EQ(attached[0].texts, (std::vector<std::string>{script, ""}));
}

using Attachment = StartedHost;

TEST_F(Attachment, APlayersSoldierGetsOneDetectorWithNoParameters) {
  StandIn().world.Add_Player(1, "Kestrel", 0);
  StandIn().call_log.Clear();
  HostObject soldier = simhost::Spawn_Soldier(host, 1);
  Expect_Attached_Once(soldier, DETECTOR);
  // Player control settles the case, so Vehicle_View is not called. A new soldier carries no
  // script, so there is no Get_Script_Name either, and the second Is_Live_Object comes right
  // before the attachment.
  EXPECT_EQ(Deciding_Calls(), (std::vector<std::string>{"Is_Player_Controlled", "Is_Live_Object",
                                                        "Is_Live_Object", "Attach_Object_Script"}));
  EXPECT_EQ(Script_Names_On(soldier), std::vector<std::string>{DETECTOR});
}

TEST_F(Attachment, AVehicleGetsItsCompanionScriptWhoeverOwnsIt) {
  for (int team : {0, 1, -1}) {
    // Vehicles of earlier rounds stay in the world, but their calls must go: without this the
    // second round would find two attachments instead of one.
    StandIn().call_log.Clear();
    HostObject vehicle = simhost::Spawn_Vehicle(host, team);
    Expect_Attached_Once(vehicle, VEHICLE_CHECK);
    // One call more than for a soldier: the object is not player controlled, so Vehicle_View has
    // to tell whether it is a vehicle.
    EXPECT_EQ(Deciding_Calls(),
              (std::vector<std::string>{"Is_Player_Controlled", "Is_Live_Object", "Vehicle_View",
                                        "Is_Live_Object", "Attach_Object_Script"}));
    EXPECT_EQ(Script_Names_On(vehicle), std::vector<std::string>{VEHICLE_CHECK});
  }
}

// Announced again (the host may report an object twice): the script already
// on it, the module's own, is found by its name and nothing is added.
TEST_F(Attachment, AnObjectAnnouncedTwiceKeepsOneScript) {
  StandIn().world.Add_Player(1, "Kestrel", 0);
  HostObject soldier = simhost::Spawn_Soldier(host, 1);
  HostObject vehicle = simhost::Spawn_Vehicle(host, 0);
  // Drops the two attachments made by the spawns, so the count of 0 below speaks for the repeated
  // announcements alone.
  StandIn().call_log.Clear();
  simhost::Announce_Object(host, soldier);
  simhost::Announce_Object(host, vehicle);
  EXPECT_EQ(StandIn().call_log.Count("Attach_Object_Script"), 0u);
  EXPECT_EQ(Script_Names_On(soldier), std::vector<std::string>{DETECTOR});
  EXPECT_EQ(Script_Names_On(vehicle), std::vector<std::string>{VEHICLE_CHECK});
}

struct CarriedScript {
  // Becomes the end of the test's name, so it must be unique in the list and made of letters and
  // digits.
  const char* name;
  bool is_vehicle;
  const char* carried;  // the name of a script the host already keeps on the object
  bool attaches;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// CarriedScript.
void PrintTo(const CarriedScript& c, std::ostream* out) {
  *out << (c.is_vehicle ? "vehicle with " : "soldier with ") << c.carried;
}

class CarriedScriptAttachment : public started_host_fixture::StartedHost,
                                public testing::WithParamInterface<CarriedScript> {};

TEST_P(CarriedScriptAttachment, OnlyTheSameNameInAnyCaseStopsTheAttachment) {
  const CarriedScript& c = GetParam();
  // The object is put into the world without being announced, so the host's script is on it before
  // the module first sees it. Spawning it would attach the module's own script first.
  HostObject object;
  if (c.is_vehicle) {
    object = StandIn().world.Add_Vehicle(1);
  } else {
    StandIn().world.Add_Player(2, "Orrin", 1);
    object = StandIn().world.Add_Soldier(2);
  }
  StandIn().world.Add_Host_Script(object, c.carried);
  StandIn().call_log.Clear();
  simhost::Announce_Object(host, object);
  // The one carried script is asked for its name once, whether or not the name then matches.
  EXPECT_EQ(StandIn().call_log.Count("Get_Script_Name"), 1u);
  const char* own = c.is_vehicle ? VEHICLE_CHECK : DETECTOR;
  if (c.attaches) {
    Expect_Attached_Once(object, own);
    // The carried script stays, and the module's own is added after it.
    EXPECT_EQ(Script_Names_On(object), (std::vector<std::string>{"host script", own}));
  } else {
    EXPECT_EQ(StandIn().call_log.Count("Attach_Object_Script"), 0u);
    EXPECT_EQ(Script_Names_On(object), std::vector<std::string>{"host script"});
  }
}

// Names one character longer or shorter must not match, which rules out comparing only a prefix:
// "Veld_Stillmar" and "Veld_Stillmark2" both let the detector on. Each kind of object looks for
// its own script only, so a vehicle carrying "Veld_Stillmark" still gets its vehicle check.
INSTANTIATE_TEST_SUITE_P(
    Names, CarriedScriptAttachment,
    testing::Values(CarriedScript{"SoldierMixedCase", false, "veld_STILLMARK", false},
                    CarriedScript{"SoldierUpperCase", false, "VELD_STILLMARK", false},
                    CarriedScript{"SoldierExact", false, "Veld_Stillmark", false},
                    CarriedScript{"SoldierLonger", false, "Veld_Stillmark2", true},
                    CarriedScript{"SoldierShorter", false, "Veld_Stillmar", true},
                    CarriedScript{"SoldierVehicleScript", false, "Veld_AFK_Vehicle_Check", true},
                    CarriedScript{"VehicleMixedCase", true, "veld_afk_VEHICLE_check", false},
                    CarriedScript{"VehicleDetector", true, "Veld_Stillmark", true},
                    CarriedScript{"VehicleLonger", true, "Veld_AFK_Vehicle_Checks", true},
                    CarriedScript{"VehicleEmptyName", true, "", true}),
    [](const testing::TestParamInfo<CarriedScript>& info) { return info.param.name; });

enum class Made { BOT_SOLDIER, BUILDING, PLAIN_OBJECT, GONE_SOLDIER, GONE_VEHICLE, EMPTY };

struct NoScript {
  const char* name;
  Made made;
  std::vector<std::string> calls;  // the deciding host calls, in order
};

void PrintTo(const NoScript& c, std::ostream* out) { *out << c.name; }

class NoScriptAttachment : public started_host_fixture::StartedHost,
                           public testing::WithParamInterface<NoScript> {};

// Creates the object without announcing it, so the test can clear the log before the hook runs.
HostObject Make(Made made) {
  switch (made) {
    case Made::BOT_SOLDIER:
      return StandIn().world.Add_Bot_Soldier(0);
    case Made::BUILDING:
      return StandIn().world.Add_Building(0, simhost::BUILDING_REFINERY);
    case Made::PLAIN_OBJECT:
      return StandIn().world.Add_Plain_Object(1);
    case Made::GONE_SOLDIER: {
      StandIn().world.Add_Player(3, "Tamsin", 0);
      HostObject soldier = StandIn().world.Add_Soldier(3);
      // The handle outlives its object: it is not null, but the host no longer calls it live.
      StandIn().world.Remove_Object(soldier);
      return soldier;
    }
    case Made::GONE_VEHICLE: {
      HostObject vehicle = StandIn().world.Add_Vehicle(0);
      StandIn().world.Remove_Object(vehicle);
      return vehicle;
    }
    case Made::EMPTY:
      return nullptr;
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return nullptr;
}

TEST_P(NoScriptAttachment, GetsNothing) {
  HostObject object = Make(GetParam().made);
  StandIn().call_log.Clear();
  simhost::Announce_Object(host, object);
  EXPECT_EQ(Deciding_Calls(), GetParam().calls);
  EXPECT_EQ(StandIn().call_log.Count("Attach_Object_Script"), 0u);
  // The empty handle has no object whose scripts could be listed.
  if (object != nullptr) {
    EXPECT_TRUE(StandIn().world.Scripts_On(object).empty());
  }
}

// The questions stop at the first answer that rules a script out. A live object that is neither
// player controlled nor a vehicle gets as far as Vehicle_View; one that is not live stops a call
// earlier, so a removed vehicle is never asked for its view.
const std::vector<std::string> LIVE_NEITHER = {"Is_Player_Controlled", "Is_Live_Object",
                                               "Vehicle_View"};
const std::vector<std::string> NOT_LIVE = {"Is_Player_Controlled", "Is_Live_Object"};

INSTANTIATE_TEST_SUITE_P(Objects, NoScriptAttachment,
                         testing::Values(NoScript{"BotSoldier", Made::BOT_SOLDIER, LIVE_NEITHER},
                                         NoScript{"Building", Made::BUILDING, LIVE_NEITHER},
                                         NoScript{"PlainObject", Made::PLAIN_OBJECT, LIVE_NEITHER},
                                         NoScript{"GoneSoldier", Made::GONE_SOLDIER, NOT_LIVE},
                                         NoScript{"GoneVehicle", Made::GONE_VEHICLE, NOT_LIVE},
                                         NoScript{"EmptyHandle", Made::EMPTY, NOT_LIVE}),
                         [](const testing::TestParamInfo<NoScript>& info) {
                           return info.param.name;
                         });

// The host is asked about player control before the handle is tested; a host
// that calls the empty handle live still gets no call on it beyond the two.
TEST_F(Attachment, TheEmptyHandleIsTestedAfterTheHostIsAsked) {
  // With true, a hook relying on the host's answer alone would go on to Vehicle_View and make a
  // third call.
  for (bool empty_live : {false, true}) {
    StandIn().world.Answer_Empty_Handle_As_Live(empty_live);
    StandIn().call_log.Clear();
    simhost::Announce_Object(host, nullptr);
    // The whole log is read here, not Deciding_Calls(), so a host call of any other kind fails the
    // count too.
    const std::vector<simhost::HostCall>& calls = StandIn().call_log.Calls();
    ASSERT_EQ(calls.size(), 2u) << empty_live;
    EXPECT_EQ(calls[0].name, "Is_Player_Controlled");
    EXPECT_EQ(calls[0].words, std::vector<uint32_t>{0u});
    EXPECT_EQ(calls[1].name, "Is_Live_Object");
    EXPECT_EQ(calls[1].words, std::vector<uint32_t>{0u});
  }
  // The loop ends with the answer set to true; this puts it back.
  StandIn().world.Answer_Empty_Handle_As_Live(false);
}

}  // namespace
