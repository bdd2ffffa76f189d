// Scenarios that change the map during the match and have players come and
// go: what the file gives, the problems it can have, the order of the steps,
// and what the host shows the plug-in (the map's name in HostSession, a new
// soldier for every player in the game).
#include <gtest/gtest.h>

#include <cstring>

#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"
#include "tests/support/scenario_text_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tools/stillmark-host/match/match_game.h"
#include "tools/stillmark-host/match/match_plan.h"
#include "tools/stillmark-host/match/match_runner.h"
#include "tools/stillmark-host/match/scenario_parser.h"

namespace {

using scenario_text_fixture::At;
using stillmark_host::match::Action;
using stillmark_host::match::MatchPlan;
using stillmark_host::match::Scenario;
using stillmark_host::match::ScenarioError;

// Kestrel (line 3) and Orrin (line 7) play from the start; lines 1 to 10.
const std::string WORLD =
    "map = \"Glasswater\"\n"
    "end = 60\n" +
    scenario_text_fixture::Player("Kestrel", 0, "1, 2, 3") +
    scenario_text_fixture::Player("Orrin", 1, "50, 0, 0");

// Without "more" the text is three lines: the header, "at" and "map". Keys in "more" therefore
// start on the fourth, which the line numbers of the bad cases count on. std::to_string writes 20
// as 20.000000, still a valid TOML number.
std::string Change(double at, const std::string& map, const std::string& more = "") {
  return "[[map_change]]\nat = " + std::to_string(at) + "\nmap = \"" + map + "\"\n" + more;
}

bool Parse(const std::string& text, Scenario& scenario, ScenarioError& error) {
  return stillmark_host::match::Parse_Scenario_Text(text, "match.toml", ".", scenario, error);
}

// "leaves_at" is added straight after WORLD and so falls into Orrin's table, the last one open
// there.
TEST(MatchMapChange, TheFileGivesMapChangesLeavingAndIds) {
  Scenario scenario;
  ScenarioError error;
  ASSERT_TRUE(Parse(WORLD + "leaves_at = 40\n" + Change(20, "Dunmoor") +
                        Change(30, "Bramble", "respawn = false\n") +
                        At(45, "Orrin", "join = true\nid = 9\n"),
                    scenario, error))
      << error.Text();
  ASSERT_EQ(scenario.map_changes.size(), 2u);
  EXPECT_EQ(scenario.map_changes[0].at, 20.0);
  EXPECT_EQ(scenario.map_changes[0].map, "Dunmoor");
  // The first change does not mention "respawn", so this is the default; the second one turns it
  // off.
  EXPECT_TRUE(scenario.map_changes[0].respawn);
  // The line is that of the [[map_change]] header: ten lines of WORLD, "leaves_at" on 11, the
  // header on 12.
  EXPECT_EQ(scenario.map_changes[0].line, 12);
  EXPECT_EQ(scenario.map_changes[1].map, "Bramble");
  EXPECT_FALSE(scenario.map_changes[1].respawn);
  // A player without the key has no leaving time at all, rather than a time of zero.
  EXPECT_FALSE(scenario.players[0].leaves_at.has_value());
  EXPECT_EQ(scenario.players[1].leaves_at, 40.0);
  ASSERT_EQ(scenario.events.size(), 1u);
  EXPECT_EQ(scenario.events[0].id, 9);
}

// One faulty scenario and the problem it must give. "name" becomes part of the test's name, so it
// must be unique and made of letters and digits; "words" need only be a part of the message.
struct BadCase {
  const char* name;
  std::string text;
  int line;
  const char* words;
};

class BadMapChange : public testing::TestWithParam<BadCase> {};

TEST_P(BadMapChange, IsNamedByItsLine) {
  Scenario scenario;
  MatchPlan plan;
  ScenarioError error;
  // A problem may show up while the text is read or later, when the plan is built. The plan is
  // built only from a scenario that could be read, so "error" holds the problem of whichever step
  // failed first.
  const bool read = Parse(GetParam().text, scenario, error);
  ASSERT_FALSE(read && stillmark_host::match::Build_Match_Plan(scenario, plan, error));
  EXPECT_EQ(error.line, GetParam().line) << error.Text();
  EXPECT_NE(error.message.find(GetParam().words), std::string::npos) << error.Text();
}

const BadCase BAD_CASES[] = {
    {"NoMap", WORLD + "[[map_change]]\nat = 5\n", 11, "[[map_change]] needs \"map\""},
    {"EmptyMap", WORLD + Change(5, ""), 13, "a map's name must not be empty"},
    {"AfterTheEnd", WORLD + Change(61, "Dunmoor"), 12,
     "this map change comes after the end of the match (end = 60 s)"},
    {"NegativeTime", WORLD + Change(-1, "Dunmoor"), 12, "must not be negative"},
    {"MisspeltKey", WORLD + Change(5, "Dunmoor", "respwan = false\n"), 14,
     "unknown key \"respwan\""},
    {"RespawnNotABool", WORLD + Change(5, "Dunmoor", "respawn = 1\n"), 14, "respawn"},
    {"NotTables", "map = \"Glasswater\"\nend = 60\nmap_change = 5\n", 3, "[[map_change]]"},
    {"LeavesBeforeJoining", WORLD + "joins_at = 10\nleaves_at = 10\n", 12,
     "\"leaves_at\" must come after the player joins (at 10 s)"},
    {"LeavesAtTwice", WORLD + "leaves_at = 10\n" + At(10, "Orrin", "leave = true\n"), 7,
     "Orrin is not in the game at 10 s (left at 10 s)"},
    {"IdBelowOne",
     WORLD + At(5, "Orrin", "leave = true\n") + At(6, "Orrin", "join = true\nid = 0\n"), 19,
     "a player's \"id\" must be 1 or more"},
    {"IdWithoutJoin", WORLD + At(5, "Orrin", "chat = \"x\"\nid = 4\n"), 15,
     "\"id\" goes with join = true"},
    {"IdOfAPlayerInTheGame",
     WORLD + At(5, "Orrin", "leave = true\n") + At(6, "Orrin", "join = true\nid = 1\n"), 18,
     "Orrin cannot join as player 1 at 6 s: Kestrel is in the game as player 1"},
    {"KeptIdTakenMeanwhile",
     WORLD + At(5, "Orrin", "leave = true\n") + At(6, "Kestrel", "leave = true\n") +
         At(7, "Kestrel", "join = true\nid = 2\n") + At(8, "Orrin", "join = true\n"),
     27, "Orrin cannot join as player 2 at 8 s: Kestrel is in the game as player 2"},
};

INSTANTIATE_TEST_SUITE_P(MatchMapChange, BadMapChange, testing::ValuesIn(BAD_CASES),
                         [](const testing::TestParamInfo<BadCase>& info) {
                           // Failures are then listed under the case's name instead of its index.
                           return std::string(info.param.name);
                         });

MatchPlan Plan_Of(const std::string& text) {
  Scenario scenario;
  MatchPlan plan;
  ScenarioError error;
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns a plan. After a failure the caller goes on with whatever plan there is.
  EXPECT_TRUE(Parse(text, scenario, error) &&
              stillmark_host::match::Build_Match_Plan(scenario, plan, error))
      << error.Text();
  return plan;
}

// Reduces a plan to its actions, so that a test can compare the whole order at once and a missing
// or extra step shows as well.
std::vector<Action> Actions(const MatchPlan& plan) {
  std::vector<Action> actions;
  for (const auto& step : plan.steps) actions.push_back(step.action);
  return actions;
}

TEST(MatchMapChange, TheMapChangesFirstAndEveryPlayerInTheGameGetsANewSoldier) {
  // At 20 s: Orrin's respawn is due, a third player joins, Kestrel chats;
  // Orrin died at 10 s and is given a soldier by the map change instead.
  const MatchPlan plan = Plan_Of(WORLD +
                                 "[[player]]\nname = \"Wren\"\nteam = 0\nposition = [0, 0, 0]\n"
                                 "joins_at = 20\n" +
                                 At(20, "Kestrel", "chat = \"gg\"\n") +
                                 At(10, "Orrin", "die = true\nrespawn_at = 20\n") +
                                 Change(20, "Dunmoor") + At(25, "Orrin", "move_by = [1, 0, 0]\n"));
  // No RESPAWN appears although one was due at 20 s: the map change has already given Orrin his
  // soldier, which is also why his move at 25 s is possible.
  EXPECT_EQ(Actions(plan),
            (std::vector<Action>{Action::JOIN, Action::JOIN, Action::DIE, Action::CHANGE_MAP,
                                 Action::NEW_SOLDIER, Action::NEW_SOLDIER, Action::JOIN,
                                 Action::CHAT, Action::MOVE_BY}));
  EXPECT_EQ(plan.steps[3].map, "Dunmoor");
  // The new soldiers go to players 0 and 1 in file order. Wren, player 2, joins after the change
  // at the same second and gets a join but no NEW_SOLDIER step.
  EXPECT_EQ(plan.steps[4].player, 0u);
  EXPECT_EQ(plan.steps[5].player, 1u);
  EXPECT_EQ(plan.steps[6].player, 2u);
}

// With respawn = false a dead player stays dead across the change: his respawn remains planned for
// 30 s, after the chat at 25 s, which needs no soldier.
TEST(MatchMapChange, WithoutRespawnOnlyTheNameChanges) {
  const MatchPlan plan = Plan_Of(WORLD + At(10, "Orrin", "die = true\nrespawn_at = 30\n") +
                                 Change(20, "Dunmoor", "respawn = false\n") +
                                 At(25, "Orrin", "chat = \"still dead\"\n"));
  EXPECT_EQ(Actions(plan),
            (std::vector<Action>{Action::JOIN, Action::JOIN, Action::DIE, Action::CHANGE_MAP,
                                 Action::CHAT, Action::RESPAWN}));
  EXPECT_FALSE(plan.steps[3].respawn);
}

// At 30 s Orrin both chats and leaves, and the chat must come first, since a player who has left
// can do nothing more.
TEST(MatchMapChange, PlayersLeaveAfterTheirEventsAndRejoinUnderTheirIds) {
  const MatchPlan plan =
      Plan_Of(WORLD + "leaves_at = 30\n" + At(30, "Orrin", "chat = \"bye\"\n") +
              At(40, "Orrin", "join = true\n") + At(42, "Kestrel", "leave = true\n") +
              At(44, "Kestrel", "join = true\nid = 7\n"));
  EXPECT_EQ(Actions(plan),
            (std::vector<Action>{Action::JOIN, Action::JOIN, Action::CHAT, Action::LEAVE,
                                 Action::JOIN, Action::LEAVE, Action::JOIN}));
  // Every join carries its ID: the file's, the one kept, the new one.
  EXPECT_EQ(plan.steps[0].id, 1);
  // Orrin starts as player 2 and gets 2 again at 40 s because his event names no "id". Kestrel
  // starts as 1 but asks for 7, so the last join carries 7. Steps 2, 3 and 5 are the chat and the
  // two leaves.
  EXPECT_EQ(plan.steps[1].id, 2);
  EXPECT_EQ(plan.steps[4].id, 2);
  EXPECT_EQ(plan.steps[6].id, 7);
}

// Reads the name straight from the session record in the host's memory, at the same offset for
// each call, and returns a copy that a later map change does not touch.
std::string Session_Map(simhost::Host& host) {
  const char* name = reinterpret_cast<const char*>(host.Records().host_session +
                                                   simhost::offsets::HOST_SESSION_MAP_NAME);
  // The length is capped at 64 bytes, so a name without a terminating zero cannot lead the read
  // further.
  return std::string(name, strnlen(name, 64));
}

// The host as the plug-in sees it, step by step: the new name is in place
// before the first new soldier appears, and each new soldier carries a
// detector of its own.
TEST(MatchMapChange, TheHostShowsTheNewMapBeforeTheNewSoldiers) {
  scratch_fixture::ScratchDirectory scratch;
  Scenario scenario;
  MatchPlan plan;
  ScenarioError error;
  ASSERT_TRUE(Parse(WORLD + Change(20, "Dunmoor") + At(30, "Kestrel", "leave = true\n") +
                        At(35, "Kestrel", "join = true\nid = 6\n"),
                    scenario, error) &&
              stillmark_host::match::Build_Match_Plan(scenario, plan, error))
      << error.Text();
  {
    // The inner block ends the lives of the game and the host before the heap is asked for leaks;
    // asked inside it, memory they still hold could be reported.
    simhost::HostOptions options;
    // The host starts on Glasswater, so finding Dunmoor later proves that the map change step
    // wrote it.
    options.map_name = scenario.map;
    simhost::Host host(options);
    ASSERT_TRUE(host.Plugin().Loaded());
    ASSERT_TRUE(host.Start());
    stillmark_host::match::MatchGame game(host, scenario);
    stillmark_host::match::MatchOutput output(stdout, true);
    game.Build_World(output);
    simhost::GameWorld& world = simhost::StandIn().world;
    std::vector<HostObject> before;
    for (const stillmark_host::match::TimelineEvent& step : plan.steps) {
      // A map change belongs to no player, so its player index is not used. The others use the ID
      // the player has in the scenario, which still holds for the NEW_SOLDIER steps at 20 s, well
      // before Kestrel returns under another ID at 35 s.
      const int id = step.action == Action::CHANGE_MAP ? 0 : scenario.players[step.player].id;
      if (step.action == Action::NEW_SOLDIER) {
        EXPECT_EQ(Session_Map(host), "Dunmoor");
        // The old soldier has to be noted before the step is applied; afterwards the world gives
        // the new one for the same ID.
        before.push_back(world.Soldier_Of(id));
      }
      // The clock is brought to the step's time first, so whatever is due by then happens before
      // the step changes the world.
      simhost::StandIn().clock.Run_Until(step.at);
      game.Apply(step);
      if (step.action == Action::CHANGE_MAP) {
        EXPECT_EQ(Session_Map(host), "Dunmoor");
      }
      if (step.action == Action::NEW_SOLDIER) {
        const HostObject soldier = world.Soldier_Of(id);
        EXPECT_NE(soldier, before.back());
        // Exactly one script: none would mean the detector was not attached, two that it was
        // attached twice.
        EXPECT_EQ(world.Scripts_On(soldier).size(), 1u);
      }
    }
    // Makes sure that both NEW_SOLDIER steps were seen; without them the checks in the loop would
    // pass by never running.
    EXPECT_EQ(before.size(), 2u);
    EXPECT_EQ(Session_Map(host), "Dunmoor");
    // Kestrel came back as player 6.
    EXPECT_NE(world.Player_In_Game(6), nullptr);
    // The old ID must be free again, or Kestrel would be in the game twice.
    EXPECT_EQ(world.Player_In_Game(1), nullptr);
    // Unloading comes while the host still exists, and the leak check after the block covers what
    // it left behind.
    host.Unload();
  }
  EXPECT_EQ(simhost::StandIn().heap.Leak_Report(), "");
  EXPECT_TRUE(simhost::StandIn().call_log.Unexpected_Calls().empty());
}

// The whole match: the new soldiers' detectors count from the start again,
// a leaver is no longer reported, and a player back under a new ID is paged
// under it.
TEST(MatchMapChange, AMatchAcrossAMapChange) {
  scratch_fixture::ScratchDirectory scratch;
  Scenario scenario;
  MatchPlan plan;
  ScenarioError error;
  const std::string text = WORLD +
                           "[settings]\ntext = \"[General]\\nwait_time=10\\n"
                           "pm_marked_player_string=move\\n\"\n" +
                           Change(15, "Dunmoor") + At(16, "Orrin", "leave = true\n") +
                           "[[player]]\nname = \"Wren\"\nteam = 1\nposition = [90, 0, 0]\n"
                           "joins_at = 16\nleaves_at = 40\n" +
                           At(41, "Orrin", "join = true\nid = 5\n") +
                           scenario_text_fixture::Signature_Host();
  ASSERT_TRUE(Parse(text, scenario, error) &&
              stillmark_host::match::Build_Match_Plan(scenario, plan, error))
      << error.Text();
  stillmark_host::match::MatchOutput output(stdout, true);
  // Default settings keep the produced lines, and both loops below read them.
  const stillmark_host::match::MatchResult result = stillmark_host::match::Run_Match(
      scenario, plan, stillmark_host::match::RunSettings{}, output);
  ASSERT_TRUE(result.played) << result.error;
  EXPECT_TRUE(result.faults.empty());
  std::vector<std::string> pages;
  std::vector<double> times;
  for (const auto& line : result.produced) {
    // Pages are the console lines. Text and time go into two lists at the same index, so pages[3]
    // was printed at times[3].
    if (line.kind != stillmark_host::match::OutputKind::CONSOLE) continue;
    pages.push_back(line.text);
    times.push_back(line.at);
  }
  // Checks of the first soldiers at 13 s; Kestrel's new soldier of 15 s
  // checks at 28, 38, 48 and 58 s, Wren (player 3, in from 16 s to 40 s) at
  // 29 and 39 s; Orrin's soldier of 15 s left with him at 16 s, and he is
  // back at 41 s as player 5, first checked at 54 s.
  EXPECT_EQ(pages, (std::vector<std::string>{"ppage 1 move", "ppage 2 move", "ppage 1 move",
                                             "ppage 3 move", "ppage 1 move", "ppage 3 move",
                                             "ppage 1 move", "ppage 5 move", "ppage 1 move"}));
  // A soldier is first checked 13 s after he appears, then every 10 s: 15 gives 28, 16 gives 29,
  // 41 gives 54. The first soldiers' next check at 23 s is missing because they were replaced at
  // 15 s. Kestrel's 68 s and Orrin's 64 s fall after the end at 60 s, and Wren is gone before 49
  // s.
  EXPECT_EQ(times, (std::vector<double>{13, 13, 28, 29, 38, 39, 48, 54, 58}));
  // The new soldier's detector counts from 1 again.
  std::vector<std::string> kestrel;
  for (const auto& line : result.produced) {
    // rfind with position 0 tests for a prefix: it looks at the start of the line and nowhere
    // else.
    if (line.kind == stillmark_host::match::OutputKind::SERVER_LOG &&
        line.text.rfind("[AFK] Kestrel's position(count: ", 0) == 0) {
      // The prefix is 32 characters long, so the count starts at index 32. One character is enough
      // while the counts stay below 10; a longer match would need the whole number.
      kestrel.push_back(line.text.substr(32, 1));
    }
  }
  // The first "1" is the old soldier at 13 s; the new one gives 1 to 4 at 28, 38, 48 and 58 s. A
  // count carried over would show 2 as the second entry.
  EXPECT_EQ(kestrel, (std::vector<std::string>{"1", "1", "2", "3", "4"}));
  EXPECT_EQ(simhost::StandIn().heap.Leak_Report(), "");
}

}  // namespace
