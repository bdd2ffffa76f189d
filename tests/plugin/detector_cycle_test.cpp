// The detector's cycle of two host timers, seen through the host's timer
// calls: the first snapshot, the checks, the re-snapshot while fewer than two
// players are in the game, and the end of the cycle on a foreign timer number.
#include <utility>

#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;

using Timer = std::pair<int, float>;  // number, seconds

// The timers the detector started on its soldier, in order; any timer on
// another object or for another script fails the test.
std::vector<Timer> Started_Timers(const DetectorFixture& f) {
  std::vector<Timer> timers;
  for (const simhost::HostCall& call : StandIn().call_log.Calls()) {
    if (call.name != "Start_Object_Timer") continue;
    EXPECT_EQ(call.words.at(0), simhost::Word(f.soldier));
    EXPECT_EQ(call.words.at(1), simhost::Word(f.Detector()));
    float seconds;
    std::memcpy(&seconds, &call.words.at(2), sizeof(seconds));
    timers.emplace_back(static_cast<int>(call.words.at(3)), seconds);
  }
  return timers;
}

// The host's calls from now until the clock reaches `time`.
std::vector<std::string> Calls_Until(double time) {
  StandIn().call_log.Clear();
  StandIn().clock.Run_Until(time);
  return StandIn().call_log.Names();
}

TEST_F(DetectorTest, AloneInTheGameTheSnapshotIsRetakenEveryOtherInterval) {
  Start_Host();
  StandIn().call_log.Clear();
  Spawn_Watched();
  StandIn().clock.Run_Until(Snapshot_Time() + 3 * 10.0);
  EXPECT_EQ(Started_Timers(*this), (std::vector<Timer>{
                                       {1, 3.0f},   // on creation
                                       {2, 10.0f},  // snapshot at 3
                                       {1, 10.0f},  // check at 13: alone
                                       {2, 10.0f},  // snapshot at 23
                                       {1, 10.0f},  // check at 33: alone
                                   }));
  EXPECT_EQ(Lines(), std::vector<std::string>{});
}

// Alone, the check reads only the player count and starts the re-snapshot.
TEST_F(DetectorTest, AloneThePlayerIsNotExamined) {
  Start_Host();
  Spawn_Watched();
  Run_To_Snapshot();
  EXPECT_EQ(Calls_Until(Check_Time(1)),
            (std::vector<std::string>{"Get_Game_Data", "Start_Object_Timer"}));
}

struct CountCase {
  const char* label;
  uint32_t players;
  bool examined;
};

class DetectorPlayerCountTest : public DetectorCaseTest<CountCase> {};

// The count is unsigned: a count with its top bit set is many players.
TEST_P(DetectorPlayerCountTest, TwoOrMorePlayersAreExamined) {
  const CountCase& c = GetParam();
  Start_Host();
  Spawn_Pair();
  StandIn().world.Set_Player_Count(c.players);
  const std::vector<std::string> expected =
      c.examined ? std::vector<std::string>{Idle_Report(1)} : std::vector<std::string>{};
  EXPECT_EQ(Run_To_Check(1), expected);
}

const CountCase COUNT_CASES[] = {
    {"none", 0, false},
    {"one", 1, false},
    {"two", 2, true},
    {"top bit set", 0x80000000u, true},
    {"all bits set", 0xFFFFFFFFu, true},
};
INSTANTIATE_TEST_SUITE_P(Players, DetectorPlayerCountTest, testing::ValuesIn(COUNT_CASES),
                         CaseName());

// The counts survive a spell alone, and the snapshot retaken in it is what
// the next check compares with: a move while alone is no move.
TEST_F(DetectorTest, CountsAreKeptWhileAloneAndTheSnapshotIsRetaken) {
  Start_Host();
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(2), (std::vector<std::string>{Idle_Report(1), Idle_Report(2)}));
  StandIn().world.Remove_Player(SECOND_ID);
  StandIn().call_log.Clear();
  Run_To_Check(3);  // alone: re-snapshot in one interval
  Move({40.0f, 0, 0});
  Turn_To(HOME_FACING + 45.0f);
  StandIn().clock.Run_Until(Check_Time(4));  // the snapshot, where the soldier now is
  StandIn().world.Add_Player(SECOND_ID, "Orrin", 1);
  StandIn().clock.Run_Until(Check_Time(5));  // the check, with two again
  EXPECT_EQ(Started_Timers(*this), (std::vector<Timer>{{1, 10.0f}, {2, 10.0f}, {2, 10.0f}}));
  EXPECT_EQ(New_Lines(), std::vector<std::string>{Idle_Report(3)});
}

struct TimerCase {
  const char* label;
  int number;
  std::vector<Timer> started;
};

class DetectorTimerNumberTest : public DetectorCaseTest<TimerCase> {};

// The pending timer is taken away and the host delivers the number in its
// place: 1 and 2 carry the cycle on, every other number ends it.
TEST_P(DetectorTimerNumberTest, OnlyTheDetectorsOwnNumbersCarryTheCycleOn) {
  const TimerCase& c = GetParam();
  Start_Host();
  Spawn_Pair();
  Run_To_Snapshot();
  StandIn().clock.Cancel_Timers_Of(Detector());
  StandIn().clock.Run_Until(Check_Time(1));
  StandIn().call_log.Clear();
  simhost::StandIn().attached_scripts.Caller().Timer_Expired(Detector(), soldier, c.number);
  EXPECT_EQ(Started_Timers(*this), c.started);
  EXPECT_EQ(StandIn().clock.Pending_Timers().size(), c.started.size());
  if (c.started.empty()) {
    EXPECT_EQ(StandIn().call_log.Names(), std::vector<std::string>{});
    StandIn().clock.Run_Until(Check_Time(20));
    EXPECT_EQ(Lines(), std::vector<std::string>{});
  }
}

const TimerCase TIMER_CASES[] = {
    {"snapshot", 1, {{2, 10.0f}}},
    {"check", 2, {{2, 10.0f}}},
    {"zero", 0, {}},
    {"three", 3, {}},
    {"minus one", -1, {}},
    {"largest", 0x7FFFFFFF, {}},
    {"two in the high word", 0x10002, {}},
};
INSTANTIATE_TEST_SUITE_P(Numbers, DetectorTimerNumberTest, testing::ValuesIn(TIMER_CASES),
                         CaseName());

struct WaitCase {
  const char* label;
  int wait_time;  // in stillmark.ini
  int loaded;     // as the settings load gives it
};

class DetectorWaitTimeTest : public DetectorCaseTest<WaitCase> {};

// The interval goes to the host as the loaded integer made a float; the load
// takes a wait_time below 1 as 1. The first snapshot waits 3 seconds regardless.
TEST_P(DetectorWaitTimeTest, WaitTimeGoesToTheHostAsLoaded) {
  DetectorIni settings;
  settings.wait_time = GetParam().wait_time;
  Start_Host(settings);
  StandIn().call_log.Clear();
  Spawn_Pair();
  StandIn().clock.Run_Until(Snapshot_Time() + 0.01);
  const auto wait = static_cast<float>(GetParam().loaded);
  EXPECT_EQ(Started_Timers(*this), (std::vector<Timer>{{1, 3.0f}, {2, wait}}));
}

const WaitCase WAIT_CASES[] = {
    {"ten", 10, 10}, {"one", 1, 1}, {"zero", 0, 1}, {"negative", -5, 1}, {"large", 86400, 86400},
};
INSTANTIATE_TEST_SUITE_P(Waits, DetectorWaitTimeTest, testing::ValuesIn(WAIT_CASES), CaseName());

}  // namespace
}  // namespace detector_fixture
