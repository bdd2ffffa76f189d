// The order of a match and the events that cannot happen, found on paper
// before the plug-in is loaded.
#include "tools/stillmark-host/match/match_plan.h"

#include <gtest/gtest.h>

#include "tests/support/scenario_text_fixture.h"
#include "tools/stillmark-host/match/scenario_parser.h"

namespace {

using scenario_text_fixture::At;
using stillmark_host::match::Action;
using stillmark_host::match::MatchPlan;
using stillmark_host::match::Scenario;
using stillmark_host::match::ScenarioError;

// Kestrel (line 3) is in from the start, Orrin (line 7) joins at 20 s; the
// vehicle is Hauler. Events follow from line 15.
const std::string WORLD =
    "map = \"Dunmoor\"\n"
    "end = 100\n" +
    scenario_text_fixture::Player("Kestrel", 0) + scenario_text_fixture::Player("Orrin", 1) +
    "joins_at = 20\n"
    "[[vehicle]]\n"
    "name = \"Hauler\"\n"
    "team = 0\n"
    "position = [0, 0, 0]\n";

bool Plan(const std::string& events, MatchPlan& plan, ScenarioError& error) {
  Scenario scenario;
  if (!stillmark_host::match::Parse_Scenario_Text(WORLD + events, "match.toml", ".", scenario,
                                                  error)) {
    ADD_FAILURE() << error.Text();
    return false;
  }
  return stillmark_host::match::Build_Match_Plan(scenario, plan, error);
}

struct Impossible {
  const char* name;
  std::string events;
  int line;
  const char* words;
};

class ImpossibleEvent : public testing::TestWithParam<Impossible> {};

TEST_P(ImpossibleEvent, IsAProblemAtItsLine) {
  MatchPlan plan;
  ScenarioError error;
  ASSERT_FALSE(Plan(GetParam().events, plan, error));
  EXPECT_EQ(error.line, GetParam().line) << error.Text();
  EXPECT_NE(error.message.find(GetParam().words), std::string::npos) << error.Text();
}

const Impossible IMPOSSIBLE[] = {
    {"ChatBeforeJoining", At(10, "Orrin", "chat = \"hi\"\n"), 19,
     "Orrin is not in the game at 10 s"},
    {"MoveAfterDying",
     At(10, "Kestrel", "die = true\n") + At(12, "Kestrel", "move_by = [1, 0, 0]\n"), 23,
     "Kestrel has no soldier at 12 s (died at 10 s)"},
    {"FireAfterLeaving", At(10, "Kestrel", "leave = true\n") + At(12, "Kestrel", "fire = 1\n"), 23,
     "not in the game at 12 s (left at 10 s)"},
    {"LeaveNoVehicle", At(10, "Kestrel", "leave_vehicle = true\n"), 19, "is in no vehicle"},
    {"EnterTwice",
     At(10, "Kestrel", "enter = \"Hauler\"\n") + At(11, "Kestrel", "enter = \"Hauler\"\n"), 23,
     "already in a vehicle"},
    {"JoinTwice", At(10, "Kestrel", "join = true\n"), 19, "already in the game"},
    {"JoinedBeforeJoinsAt", At(10, "Orrin", "join = true\n"), 7,
     "Orrin is already in the game at 20 s"},
    {"DieTwice", At(10, "Kestrel", "die = true\n") + At(11, "Kestrel", "die = true\n"), 23,
     "has no soldier"},
    {"ActionBeforeItsRespawn",
     At(10, "Kestrel", "die = true\nrespawn_at = 15\n") + At(14, "Kestrel", "turn_by = 5\n"), 24,
     "has no soldier at 14 s"},
    // Actions of one event happen in table order: the move comes before the join.
    {"MoveThenJoin",
     At(30, "Kestrel", "leave = true\n") + At(40, "Kestrel", "join = true\nmove_to = [1, 1, 1]\n"),
     24, "not in the game at 40 s"},
};

INSTANTIATE_TEST_SUITE_P(Plans, ImpossibleEvent, testing::ValuesIn(IMPOSSIBLE),
                         [](const testing::TestParamInfo<Impossible>& info) {
                           return std::string(info.param.name);
                         });

std::vector<Action> Actions(const MatchPlan& plan) {
  std::vector<Action> actions;
  for (const auto& step : plan.steps) actions.push_back(step.action);
  return actions;
}

TEST(MatchPlan, AtOneTimeJoinsAndRespawnsComeBeforeBuildingsAndEvents) {
  const std::string events =
      "[[team]]\nnumber = 0\n"
      "buildings = [{ kind = \"refinery\", position = [0, 0, 0], "
      "destroyed_at = 20 }]\n" +
      At(20, "Orrin", "chat = \"hello\"\n") + At(10, "Kestrel", "die = true\nrespawn_at = 20\n") +
      At(20, "Kestrel", "move_by = [1, 0, 0]\n");
  MatchPlan plan;
  ScenarioError error;
  ASSERT_TRUE(Plan(events, plan, error)) << error.Text();
  EXPECT_EQ(Actions(plan),
            (std::vector<Action>{Action::JOIN, Action::DIE, Action::JOIN, Action::RESPAWN,
                                 Action::DESTROY_BUILDING, Action::CHAT, Action::MOVE_BY}));
  EXPECT_EQ(plan.steps[1].at, 10.0);
  for (size_t i = 2; i < plan.steps.size(); ++i) EXPECT_EQ(plan.steps[i].at, 20.0);
}

TEST(MatchPlan, LeavingDropsAPendingRespawn) {
  MatchPlan plan;
  ScenarioError error;
  ASSERT_TRUE(Plan(At(10, "Kestrel", "die = true\nrespawn_after = 10\n") +
                       At(15, "Kestrel", "leave = true\n") + At(18, "Kestrel", "join = true\n") +
                       At(25, "Kestrel", "die = true\n"),
                   plan, error))
      << error.Text();
  // The respawn due at 20 s belonged to a death undone by leaving; the
  // player who came back at 18 s dies at 25 s as a soldier of the new join.
  EXPECT_EQ(Actions(plan), (std::vector<Action>{Action::JOIN, Action::DIE, Action::LEAVE,
                                                Action::JOIN, Action::JOIN, Action::DIE}));
}

TEST(MatchPlan, NothingAfterTheEndIsPlanned) {
  MatchPlan plan;
  ScenarioError error;
  // Orrin would join at 20 s and the respawn would come at 110 s: both after
  // a match that ends at 100 s in this variant.
  Scenario scenario;
  ASSERT_TRUE(stillmark_host::match::Parse_Scenario_Text(
      WORLD + At(90, "Kestrel", "die = true\nrespawn_after = 20\n"), "match.toml", ".", scenario,
      error));
  scenario.players[1].joins_at = 150;
  ASSERT_TRUE(stillmark_host::match::Build_Match_Plan(scenario, plan, error)) << error.Text();
  EXPECT_EQ(Actions(plan), (std::vector<Action>{Action::JOIN, Action::DIE}));
}

}  // namespace
