// min_players: with fewer players in the game than this, nobody is examined
// (the built-in 2 without the key); a snapshot is taken again one interval
// later, and the counts wait. The players are the host's game data, or the
// detectors the host holds where the build gives no game data.
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;
using simhost::Binding;

struct MinPlayersCase {
  const char* label;
  const char* setting;  // the line in [General], or "" for none
  int players;          // in the game, the watched one among them
  bool examined;
};

class DetectorMinPlayers : public DetectorCaseTest<MinPlayersCase> {};

TEST_P(DetectorMinPlayers, FewerPlayersThanTheLeastAreNotExamined) {
  const MinPlayersCase& c = GetParam();
  DetectorIni settings;
  settings.more = c.setting;
  Start_Host(settings);
  for (int id = SECOND_ID; id <= c.players; ++id) {
    StandIn().world.Add_Player(id, "Player" + std::to_string(id), 1);
  }
  Spawn_Watched();
  const std::vector<std::string> idle =
      c.examined ? std::vector<std::string>{Idle_Report(1)} : std::vector<std::string>{};
  EXPECT_EQ(Run_To_Check(1), idle);
  // Not examined: no report however long he stands.
  StandIn().clock.Run_Until(Check_Time(6));
  const size_t expected_lines = c.examined ? 6u : 0u;
  EXPECT_EQ(Lines().size(), expected_lines);
}

const MinPlayersCase MIN_PLAYERS_CASES[] = {
    {"built in, alone", "", 1, false},
    {"built in, two", "", 2, true},
    {"four, three in the game", "min_players=4\n", 3, false},
    {"four, four in the game", "min_players=4\n", 4, true},
    {"three, exactly three", "min_players=3\n", 3, true},
    {"one, alone", "min_players=1\n", 1, true},
    {"zero, alone", "min_players=0\n", 1, true},
    // A negative count takes the default.
    {"negative, alone", "min_players=-1\n", 1, false},
    {"negative, two", "min_players=-1\n", 2, true},
};
INSTANTIATE_TEST_SUITE_P(Counts, DetectorMinPlayers, testing::ValuesIn(MIN_PLAYERS_CASES),
                         CaseName());

class DetectorMinPlayersJoin : public DetectorTest {};

// The counts wait while too few are in the game and the player is examined
// once the last one needed joins; the snapshot is taken again first.
TEST_F(DetectorMinPlayersJoin, ExaminedOnceEnoughHaveJoined) {
  DetectorIni settings;
  settings.more = "min_players=3\n";
  Start_Host(settings);
  Add_Second_Player();
  Spawn_Watched();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{});
  StandIn().world.Add_Player(3, "Tamsin", 1);
  // Re-snapshot at the second interval's end, the check one interval later.
  EXPECT_EQ(Run_To_Check(2), std::vector<std::string>{});
  EXPECT_EQ(Run_To_Check(3), std::vector<std::string>{Idle_Report(1)});
}

class DetectorMinPlayersWithoutGameData : public DetectorTest {};

// Without game data the players are the soldiers' detectors.
TEST_F(DetectorMinPlayersWithoutGameData, CountsTheDetectorsHeld) {
  layout.foreign_bindings.set(static_cast<size_t>(Binding::Get_Game_Data));
  DetectorIni settings;
  settings.more = "min_players=1\n";
  Start_Host(settings);
  Spawn_Watched();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Report("Kestrel", Counts{1, 1, 1, 1})});
}

class DetectorMinPlayersLines : public DetectorTest {
 protected:
  // The game-log lines since the start-up's own.
  std::vector<std::string> Gate_Lines() const {
    const std::vector<std::string> all = Game_Log();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(start_up_lines),
                                    all.end());
  }
  size_t start_up_lines = 0;
};

// One line when too few are in the game for a check, one when enough are
// again: not one per check, nor one per player's detector.
TEST_F(DetectorMinPlayersLines, OneLineWhenTheGateClosesAndOneWhenItOpens) {
  game_log = true;
  DetectorIni settings;
  settings.more = "min_players=3\n";
  Start_Host(settings);
  start_up_lines = Game_Log().size();
  Add_Second_Player();
  Spawn_Watched();
  simhost::Spawn_Soldier(*host, SECOND_ID, {-300.0f, 0.0f, 40.0f}, 0.0f);
  const std::string closed =
      "_GENERAL too few players: 2 in the game, min_players is 3; nobody is examined until there "
      "are 3";
  StandIn().clock.Run_Until(Check_Time(5));
  EXPECT_EQ(Gate_Lines(), std::vector<std::string>{closed});
  EXPECT_EQ(Lines(), std::vector<std::string>{});

  StandIn().world.Add_Player(3, "Tamsin", 1);
  const std::string opened =
      "_GENERAL enough players again: 3 in the game, min_players is 3; players are examined";
  StandIn().clock.Run_Until(Check_Time(10));
  EXPECT_EQ(Gate_Lines(), (std::vector<std::string>{closed, opened}));
  EXPECT_FALSE(Lines().empty());

  StandIn().world.Remove_Player(3);
  StandIn().clock.Run_Until(Check_Time(15));
  EXPECT_EQ(Gate_Lines(), (std::vector<std::string>{closed, opened, closed}));
}

// Enough players from the first check on: nothing to say.
TEST_F(DetectorMinPlayersLines, NoLineWhileTheGateStaysOpen) {
  game_log = true;
  Start_Host();
  start_up_lines = Game_Log().size();
  Spawn_Pair();
  StandIn().clock.Run_Until(Check_Time(5));
  EXPECT_EQ(Gate_Lines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace detector_fixture
