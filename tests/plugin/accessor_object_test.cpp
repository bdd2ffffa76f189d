// The accessors that read a host game object: the live-object test and its
// call order, the soldier's player ID and name, attached host scripts and a
// building's destroyed flag.
#include <cstring>

#include "simhost/stand_in_state.h"
#include "tests/support/accessor_fixture.h"

namespace accessor_fixture {
namespace {

using simhost::GameWorld;

// Exercises the accessors that take a host object handle, comparing both their results and the
// host calls they make. The first test runs a table of accessors against a table of object states,
// to pin down the order of the live-object test. The others build objects in the simulated world,
// change them behind the accessor's back where needed, and check names, scripts and the destroyed
// flag. Setup comes before Clear_Calls wherever calls are counted, so that only the accessor's own
// calls are compared.
constexpr int KESTREL = 7;

// How an object reaches the accessor, and what the live-object test makes of it.
struct LiveCase {
  const char* what;
  HostObject (*make)(GameWorld& world);
  int live_checks;  // Is_Live_Object calls before the test stops or passes
  bool asks_view;   // the test passed, so the object's own slot is asked
};

// The player is added before the soldier that refers to its ID. Calling this again for the next
// case works because the test resets the world first.
HostObject Kestrel_Soldier(GameWorld& world) {
  world.Add_Player(KESTREL, "Kestrel", 0);
  return world.Add_Soldier(KESTREL);
}

// One call to Is_Live_Object means the test stopped at the host's first answer or at the empty
// handle; two calls mean the host was asked again. Only a handle that passes both gets its view
// slot called.
const LiveCase live_cases[] = {
    {"empty handle", [](GameWorld&) -> HostObject { return nullptr; }, 1, false},
    {"empty handle the host calls live",
     [](GameWorld& world) -> HostObject {
       // The host says yes here, so it is the accessor's own null check that must stop it. The
       // expected count of 1 shows that this check comes before the second question to the host.
       world.Answer_Empty_Handle_As_Live(true);
       return nullptr;
     },
     1, false},
    {"removed soldier",
     [](GameWorld& world) {
       HostObject soldier = Kestrel_Soldier(world);
       world.Remove_Object(soldier);
       return soldier;
     },
     1, false},
    {"soldier gone between the two checks",
     [](GameWorld& world) {
       HostObject soldier = Kestrel_Soldier(world);
       // The first check answers live and the second does not. That gives two calls and no view
       // call, which proves the second answer is used too.
       world.Live_For_Checks(soldier, 1);
       return soldier;
     },
     2, false},
    {"live soldier", Kestrel_Soldier, 2, true},
    {"live vehicle", [](GameWorld& world) { return world.Add_Vehicle(0); }, 2, true},
};

// Each accessor that makes the test, and the slot it asks once it passed.
struct Subject {
  const char* accessor;
  const char* view_slot;
  // A plain function pointer is enough, since the lambdas below capture nothing and get the
  // accessor table and the object as arguments.
  void (*call)(const StillmarkInternals* in, HostObject object);
};

const Subject subjects[] = {
    {"Player_Id_Of", "Soldier_View",
     [](const StillmarkInternals* in, HostObject object) { in->Player_Id_Of(object); }},
    {"Player_Name_Of", "Soldier_View",
     [](const StillmarkInternals* in, HostObject object) {
       // Player_Name_Of returns a new block even for a dead or empty handle, so every case has a
       // block to give back.
       in->Host_Free_Array(in->Player_Name_Of(object));
     }},
    {"Is_Building_Destroyed", "Building_View",
     [](const StillmarkInternals* in, HostObject object) { in->Is_Building_Destroyed(object); }},
};

TEST_F(AccessorTest, LiveObjectTestAsksTheHostThenTheHandleThenTheHostAgain) {
  for (const Subject& subject : subjects) {
    for (const LiveCase& item : live_cases) {
      SCOPED_TRACE(std::string(subject.accessor) + ", " + item.what);
      // Starts each pair of accessor and state from an empty world, so settings such as the forced
      // answer for empty handles do not leak into the next pair.
      world.Reset();
      HostObject object = item.make(world);
      Clear_Calls();
      subject.call(in, object);

      // Builds the list from a count: live_checks of 2 gives two Is_Live_Object entries, and a
      // passing object adds its view slot as the third. The comparison covers order as well as
      // number.
      Names expected(static_cast<size_t>(item.live_checks), "Is_Live_Object");
      if (item.asks_view) expected.push_back(subject.view_slot);
      EXPECT_EQ(World_Calls(), expected);
      for (const simhost::HostCall& call : simhost::StandIn().call_log.Calls()) {
        if (call.name == "Is_Live_Object") {
          // Both checks must pass the very handle the caller gave, including the null one.
          EXPECT_EQ(call.words, std::vector<uint32_t>{simhost::Word(object)});
        }
      }
    }
  }
}

TEST_F(AccessorTest, PlayerIdOfReadsThePlayerDataBehindTheSoldierView) {
  world.Add_Player(KESTREL, "Kestrel", 1);
  world.Add_Player(0, "Orrin", 0);
  EXPECT_EQ(in->Player_Id_Of(world.Add_Soldier(KESTREL)), KESTREL);
  EXPECT_EQ(in->Player_Id_Of(world.Add_Soldier(0)), 0);
  // A soldier without a player and objects that are not soldiers all give -1. Zero cannot mean
  // "none", because 0 is a usable player ID, as the line above shows.
  EXPECT_EQ(in->Player_Id_Of(world.Add_Bot_Soldier(1)), -1);
  EXPECT_EQ(in->Player_Id_Of(world.Add_Vehicle(1)), -1);
  EXPECT_EQ(in->Player_Id_Of(world.Add_Building(1, simhost::BUILDING_REFINERY)), -1);
  EXPECT_EQ(in->Player_Id_Of(nullptr), -1);
}

TEST_F(AccessorTest, PlayerNameOfHandsTheCallerANewTextEveryTime) {
  world.Add_Player(KESTREL, "Kestrel", 0);
  HostObject soldier = world.Add_Soldier(KESTREL);
  world.Add_Player(9, "Orrin", 1);
  HostObject nameless = world.Add_Soldier(9);
  // The soldier still has a player here, only without a name, so the expected text is empty and
  // not "None".
  world.Clear_Player_Name(9);
  HostObject removed = world.Add_Bot_Soldier(0);
  world.Remove_Object(removed);

  struct Case {
    const char* what;
    HostObject object;
    const char* text;
    // Size of the block handed out, terminator included: "Kestrel" is 7 + 1 = 8 and "None" is 4 +
    // 1 = 5. The missing name is the exception, with 2 bytes for an empty text.
    uint32_t block_size;
  };
  const Case cases[] = {
      {"soldier", soldier, "Kestrel", 8},
      {"soldier whose player has no name", nameless, "", 2},
      {"empty handle", nullptr, "None", 5},
      {"vehicle", world.Add_Vehicle(0), "None", 5},
      {"soldier without a player", world.Add_Bot_Soldier(0), "None", 5},
      {"removed soldier", removed, "None", 5},
  };
  // Taken after all objects exist, so the differences below come from the name blocks alone.
  const size_t live_before = simhost::StandIn().heap.Live_Count();
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    char* first = in->Player_Name_Of(item.object);
    // The second call is made while the first block is still held. Otherwise the heap could reuse
    // the address and the pointers might match for no good reason.
    char* second = in->Player_Name_Of(item.object);
    EXPECT_NE(first, second);
    EXPECT_EQ(simhost::StandIn().heap.Live_Count(), live_before + 2);
    const TakenText taken = Take(first);
    // The text is not looked at again, but the block has to be released for the count to return to
    // live_before.
    Take(second);
    EXPECT_EQ(taken.text, item.text);
    EXPECT_EQ(taken.block_size, item.block_size);
    EXPECT_EQ(simhost::StandIn().heap.Live_Count(), live_before);
  }
}

TEST_F(AccessorTest, ObjectHasScriptComparesNamesIgnoringTheCaseOfAToZOnly) {
  struct Case {
    const char* what;
    std::vector<std::string> scripts;
    const char* wanted;
    bool found;
    // Names fetched before the search ends. A match in first place gives 1 even with two scripts
    // attached; a miss asks for every name.
    size_t names_asked;
  };
  // The last two rows hold pairs that differ only by 0x20, just as A and a do: [ is 0x5B and { is
  // 0x7B, \xC9 goes with \xE9. Folding by setting that bit on every character would wrongly match
  // them.
  const Case cases[] = {
      {"no scripts", {}, "Veld_Stillmark", false, 0},
      {"only case differs", {"Glasswater_Gate", "vELD_sTILLMARK"}, "Veld_Stillmark", true, 2},
      {"first match ends the search",
       {"Veld_Stillmark", "Glasswater_Gate"},
       "VELD_STILLMARK",
       true,
       1},
      {"shorter name", {"Veld_Stillmar"}, "Veld_Stillmark", false, 1},
      {"longer name", {"Veld_Stillmarks"}, "Veld_Stillmark", false, 1},
      {"brackets are not letters", {"Dunmoor[1]"}, "dunmoor{1}", false, 1},
      {"accented letters do not fold", {"Dunmoor\xC9"}, "dunmoor\xE9", false, 1},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    HostObject soldier = world.Add_Bot_Soldier(0);
    for (const std::string& name : item.scripts) world.Add_Host_Script(soldier, name);
    Clear_Calls();
    EXPECT_EQ(in->Object_Has_Script(soldier, item.wanted), item.found);
    // Unlike the ID, name and building accessors, this one asks the host about the object only
    // once.
    EXPECT_EQ(simhost::StandIn().call_log.Count("Is_Live_Object"), 1u);
    EXPECT_EQ(simhost::StandIn().call_log.Count("Get_Script_Name"), item.names_asked);
  }
}

TEST_F(AccessorTest, ObjectHasScriptGoesOnlyAsFarAsTheCountAtItsOffset) {
  struct Case {
    // Signed on purpose: -1 and INT32_MIN must ask for no names at all. Read as unsigned, they
    // would send the loop far past the two scripts.
    int32_t count;
    bool found;
    size_t names_asked;
  };
  // Two scripts, the wanted one second; the count word is overwritten.
  const Case cases[] = {
      {2, true, 2}, {1, false, 1}, {0, false, 0}, {-1, false, 0}, {INT32_MIN, false, 0}};
  for (const Case& item : cases) {
    SCOPED_TRACE(item.count);
    HostObject vehicle = world.Add_Vehicle(1);
    world.Add_Host_Script(vehicle, "Glasswater_Gate");
    world.Add_Host_Script(vehicle, "Veld_AFK_Vehicle_Check");
    // Both scripts stay attached and only the count changes. With a count of 1 the search must
    // miss the wanted script in second place.
    world.Force_Script_Count(vehicle, item.count);
    Clear_Calls();
    EXPECT_EQ(in->Object_Has_Script(vehicle, "Veld_AFK_Vehicle_Check"), item.found);
    EXPECT_EQ(simhost::StandIn().call_log.Count("Get_Script_Name"), item.names_asked);
  }
}

TEST_F(AccessorTest, ObjectHasScriptAsksTheHostOnceAndStopsAtADeadOrEmptyObject) {
  HostObject removed = world.Add_Vehicle(0);
  // The script is attached before removal, so the false result comes from the dead object and not
  // from a missing script.
  world.Add_Host_Script(removed, "Veld_AFK_Vehicle_Check");
  world.Remove_Object(removed);
  EXPECT_FALSE(in->Object_Has_Script(removed, "Veld_AFK_Vehicle_Check"));
  EXPECT_EQ(World_Calls(), (Names{"Is_Live_Object"}));

  Clear_Calls();
  // The host's yes is not enough: the null handle is still turned away before its scripts are
  // read, yet only after the host was asked once.
  world.Answer_Empty_Handle_As_Live(true);
  EXPECT_FALSE(in->Object_Has_Script(nullptr, "Veld_Stillmark"));
  EXPECT_EQ(World_Calls(), (Names{"Is_Live_Object"}));
}

// A script laid out as the module's own are: its first word points to its
// slots, and slot 1 gives its name.
const char* HOST_THISCALL Own_Script_Name(void* /*self*/) { return "veld_stillmark"; }

// The order of the members is the contract: the destructor pointer fills slot 0 so that the name
// function lands in slot 1. It can be null because this test never deletes the script.
struct OwnScriptSlots {
  void* deleting_destructor;
  const char*(HOST_THISCALL* Get_Script_Name)(void* self);
};

TEST_F(AccessorTest, ObjectHasScriptAsksThePluginsOwnScriptsToo) {
  static const OwnScriptSlots slots{nullptr, &Own_Script_Name};
  // A single pointer to the slots is the whole object, which puts that pointer in the first word,
  // where the accessor looks for it.
  struct OwnScript {
    const OwnScriptSlots* slots;
  } script{&slots};

  HostObject soldier = world.Add_Bot_Soldier(0);
  world.Add_Script(soldier, &script);
  EXPECT_TRUE(in->Object_Has_Script(soldier, "Veld_Stillmark"));
  // Checks that the match goes away with the script, and also takes the address of this local
  // variable out of the world before the test returns.
  world.Remove_Script(soldier, &script);
  EXPECT_FALSE(in->Object_Has_Script(soldier, "Veld_Stillmark"));
}

TEST_F(AccessorTest, IsBuildingDestroyedReadsTheObjectsOwnByteOfBuildingsOnly) {
  constexpr size_t DESTROYED_BYTE = 1912;
  // Writes the byte directly into the object, which also works for soldiers and vehicles and
  // allows a chosen value.
  auto poke = [](HostObject object, uint8_t value) {
    reinterpret_cast<uint8_t*>(object)[DESTROYED_BYTE] = value;
  };
  HostObject intact = world.Add_Building(0, simhost::BUILDING_REFINERY);
  HostObject destroyed = world.Add_Building(0, simhost::BUILDING_POWER_PLANT);
  world.Set_Building_Destroyed(destroyed, true);
  HostObject marked_one = world.Add_Building(1, 9);
  poke(marked_one, 0x01);
  HostObject removed = world.Add_Building(1, simhost::BUILDING_REFINERY);
  world.Set_Building_Destroyed(removed, true);
  world.Remove_Object(removed);
  HostObject soldier = world.Add_Bot_Soldier(0);
  // Soldier and vehicle hold a nonzero byte at the same offset, so a false result for them must
  // come from the test for a building and not from the byte.
  poke(soldier, 0x01);
  HostObject vehicle = world.Add_Vehicle(0);
  poke(vehicle, 0xFF);

  struct Case {
    const char* what;
    HostObject object;
    bool destroyed;
  };
  const Case cases[] = {
      {"intact building", intact, false},
      {"destroyed building", destroyed, true},
      {"building whose byte is 1", marked_one, true},
      {"removed destroyed building", removed, false},
      {"soldier with its byte set", soldier, false},
      {"vehicle with its byte set", vehicle, false},
      {"empty handle", nullptr, false},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    EXPECT_EQ(in->Is_Building_Destroyed(item.object), item.destroyed);
  }
}

}  // namespace
}  // namespace accessor_fixture
