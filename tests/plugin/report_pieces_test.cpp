// What a report says and what follows it: the pieces in their fixed order,
// a player idle near the refinery word for word, the page after every report,
// and the host text a report takes only for a name too long for its line.
#include <cstdio>
#include <string>

#include "idle/report_text.h"
#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;

using Interval = void (*)(DetectorFixture&);

// A name longer than the report line can hold (300 plain letters).
const std::u16string LONG_NAME(300, u'W');

struct OrderCase {
  const char* label;
  Interval intervals[3];  // what the player does before each check
  Counts reports[3];
};

class ReportOrderTest : public DetectorCaseTest<OrderCase> {};

// Position, score, facing, shots, whatever became unchanged first.
TEST_P(ReportOrderTest, PiecesKeepTheirOrder) {
  const OrderCase& c = GetParam();
  Start_Host();
  Spawn_Pair();
  for (int k = 1; k <= 3; ++k) {
    Run_Into_Interval(k);
    c.intervals[k - 1](*this);
    EXPECT_EQ(Run_To_Check(k), std::vector<std::string>{Report("Kestrel", c.reports[k - 1])})
        << "check " << k;
  }
}

const OrderCase ORDER_CASES[] = {
    {"facing then score then position",
     {[](DetectorFixture& f) {
        f.Move({5, 0, 0});
        f.Score(10);
      },
      [](DetectorFixture& f) {
        f.Move({5, 0, 0});
      },
      [](DetectorFixture&) {}},
     {Counts{-1, -1, 1, 1}, Counts{-1, 1, 2, 2, "10"}, Counts{1, 2, 3, 3, "10"}}},
    {"position then facing then score",
     {[](DetectorFixture& f) {
        f.Score(10);
        f.Turn_To(0.5f);
        f.Fire(1);
      },
      [](DetectorFixture& f) {
        f.Score(20);
        f.Fire(1);
      },
      [](DetectorFixture& f) { f.Fire(1); }},
     {Counts{1, -1, -1, -1}, Counts{2, -1, 1, -1}, Counts{3, 1, 2, -1, "20"}}},
    {"score then facing then position",
     {[](DetectorFixture& f) {
        f.Move({5, 0, 0});
        f.Turn_To(0.5f);
      },
      [](DetectorFixture& f) {
        f.Move({5, 0, 0});
      },
      [](DetectorFixture&) {}},
     {Counts{-1, 1, -1, 1}, Counts{-1, 2, 1, 2}, Counts{1, 3, 2, 3}}},
};
INSTANTIATE_TEST_SUITE_P(Orders, ReportOrderTest, testing::ValuesIn(ORDER_CASES), CaseName());

// Three checks idle near the team's refinery, firing in between, score 120.
TEST_F(DetectorTest, IdleNearTheRefineryWordForWord) {
  DetectorIni settings;
  settings.dead_ref = true;
  settings.dead_pp = true;
  Start_Host(settings);
  StandIn().world.Add_Building(0, simhost::BUILDING_REFINERY, {HOME.x, HOME.y, HOME.z + 20.0f});
  StandIn().world.Add_Building(0, simhost::BUILDING_POWER_PLANT, {HOME.x + 80.0f, HOME.y, HOME.z});
  Add_Second_Player();
  Spawn_Watched("Player1");
  Score(120);
  for (int k = 1; k <= 3; ++k) {
    Run_Into_Interval(k);
    Fire(2);
    Run_To_Check(k);
  }
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "[AFK] Player1's position(count: 1, near Refinery) score(120, count: 1) "
                         "facing(count: 1) hasn't changed.",
                         "[AFK] Player1's position(count: 2, near Refinery) score(120, count: 2) "
                         "facing(count: 2) hasn't changed.",
                         "[AFK] Player1's position(count: 3, near Refinery) score(120, count: 3) "
                         "facing(count: 3) hasn't changed.",
                     }));
}

struct ScoreCase {
  const char* label;
  float score;
};

class ReportScoreTest : public DetectorCaseTest<ScoreCase> {};

// The score reads as the C runtime's "%.0f" of the same value: whole numbers,
// negative zero, halves (whatever way the runtime rounds them) and values
// beyond the int range.
TEST_P(ReportScoreTest, ScoreIsRoundedToNoDecimals) {
  const ScoreCase& c = GetParam();
  Start_Host();
  Spawn_Pair();
  Score(c.score);
  const std::vector<std::string> lines = Run_To_Check(1);
  ASSERT_EQ(lines.size(), 1u);
  char expected[80];
  std::snprintf(expected, sizeof(expected), " score(%.0f, count: 1)", static_cast<double>(c.score));
  EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0] << " wants " << expected;
}

const ScoreCase SCORE_CASES[] = {
    {"whole", 120.0f},
    {"negative whole", -7.0f},
    {"negative zero", -0.0f},
    {"below one half", 0.49f},
    {"two and a half", 2.5f},
    {"three and a half", 3.5f},
    {"negative fraction", -3.25f},
    {"highest int", 2147483520.0f},
    {"two to the 31", 2147483648.0f},
    {"lowest int", -2147483648.0f},
    {"ten billion", 1e10f},
    // The first and the last whole float of each count of digits, and
    // negative ones: each takes another way through the digits' writer.
    {"one digit", 9.0f},
    {"two digits", 10.0f},
    {"last of two digits", 99.0f},
    {"three digits", 100.0f},
    {"last of three digits", 999.0f},
    {"four digits", 1000.0f},
    {"last of four digits", 9999.0f},
    {"five digits", 10000.0f},
    {"last of five digits", 99999.0f},
    {"six digits", 100000.0f},
    {"last of six digits", 999999.0f},
    {"seven digits", 1000000.0f},
    {"last of seven digits", 9999999.0f},
    {"eight digits", 10000000.0f},
    {"last of eight digits", 99999992.0f},
    {"nine digits", 100000000.0f},
    {"last of nine digits", 999999936.0f},
    {"ten digits", 1000000000.0f},
    {"zeros inside", 100020000.0f},
    {"negative seven digits", -1234567.0f},
    {"negative ten digits", -1000000000.0f},
};
INSTANTIATE_TEST_SUITE_P(Scores, ReportScoreTest, testing::ValuesIn(SCORE_CASES), CaseName());

// One page per report, each after its line, none for a suppressed check.
TEST_F(DetectorTest, EveryReportIsFollowedByItsPage) {
  DetectorIni settings;
  settings.page = true;
  settings.page_text = "are you there?";
  Start_Host(settings);
  Spawn_Pair();
  Run_To_Check(2);
  Run_Into_Interval(3);
  Chat();
  Run_To_Check(4);
  EXPECT_EQ(Lines(), (std::vector<std::string>{Idle_Report(1), Idle_Report(2), Idle_Report(4)}));
  ASSERT_EQ(Console().size(), 3u);
  for (size_t i = 0; i < Console().size(); ++i) {
    EXPECT_EQ(Console()[i].command, "ppage 1 are you there?");
    EXPECT_EQ(Console()[i].log_lines_before, i + 1) << "page " << i;
  }
}

TEST_F(DetectorTest, NoPageWhenPagingIsOff) {
  Start_Host();
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(3).size(), 3u);
  EXPECT_TRUE(Console().empty());
  EXPECT_EQ(StandIn().call_log.Count("Host_Console_Input"), 0u);
}

class ReportPageIdTest : public DetectorCaseTest<int> {};

// Any player ID, the lowest and the highest int too, goes into the page whole.
TEST_P(ReportPageIdTest, PageCarriesTheWholeId) {
  const int id = GetParam();
  DetectorIni settings;
  settings.page = true;
  Start_Host(settings);
  StandIn().world.Add_Player(SECOND_ID, "Orrin", 1);
  StandIn().world.Add_Player(id, "Tamsin", 0);
  soldier = simhost::Spawn_Soldier(*host, id, HOME, HOME_FACING);
  StandIn().clock.Run_Until(Check_Time(1));
  ASSERT_EQ(Console().size(), 1u);
  EXPECT_EQ(Console()[0].command, "ppage " + std::to_string(id) + " wake up");
}

INSTANTIATE_TEST_SUITE_P(Ids, ReportPageIdTest,
                         testing::Values(0, 10, 99999, 100000000, 2147483647, -2147483647 - 1));

// The player's own id goes into the page, not a constant.
TEST_F(DetectorTest, PageCarriesThePlayersId) {
  DetectorIni settings;
  settings.page = true;
  Start_Host(settings);
  StandIn().world.Add_Player(SECOND_ID, "Orrin", 1);
  StandIn().world.Add_Player(4711, "Tamsin", 0);
  soldier = simhost::Spawn_Soldier(*host, 4711, HOME, HOME_FACING);
  StandIn().clock.Run_Until(Check_Time(1));
  ASSERT_EQ(Console().size(), 1u);
  EXPECT_EQ(Console()[0].command, "ppage 4711 wake up");
}

struct AllocationCase {
  const char* label;
  bool page;
  Interval before_check;
  uint64_t allocations;  // in the second check
  uint32_t name_block;   // the size of the one block, when there is one
};

class ReportAllocationTest : public DetectorCaseTest<AllocationCase> {};

// A report narrows the name into a buffer of its own and takes no host text;
// only a name too long for the report line takes one (its units and a
// terminator), given back before the check ends. A check that reports
// nothing takes none.
TEST_P(ReportAllocationTest, OnlyTheNameIsAllocated) {
  const AllocationCase& c = GetParam();
  DetectorIni settings;
  settings.page = c.page;
  Start_Host(settings);
  Spawn_Pair();
  Run_To_Check(1);
  Run_Into_Interval(2);
  c.before_check(*this);
  StandIn().call_log.Clear();
  const size_t live = StandIn().heap.Live_Count();
  const uint64_t allocated = StandIn().heap.Allocations();
  Run_To_Check(2);
  EXPECT_EQ(StandIn().heap.Allocations() - allocated, c.allocations);
  EXPECT_EQ(StandIn().call_log.Count("Host_Alloc"), c.allocations);
  EXPECT_EQ(StandIn().call_log.Count("Host_Free"), c.allocations);
  EXPECT_EQ(StandIn().heap.Live_Count(), live);
  if (c.allocations == 1) {
    for (const simhost::HostCall& call : StandIn().call_log.Calls()) {
      if (call.name == "Host_Alloc") {
        EXPECT_EQ(call.words.at(0), c.name_block);
      }
    }
  }
}

const AllocationCase ALLOCATION_CASES[] = {
    {"report", false, [](DetectorFixture&) {}, 0, 0},
    {"report and page", true, [](DetectorFixture&) {}, 0, 0},
    {"name longer than the line", true,
     [](DetectorFixture&) { StandIn().world.Set_Player_Name(WATCHED_ID, LONG_NAME); }, 1, 301},
    {"name the buffer holds whole", true,
     [](DetectorFixture&) {
       StandIn().world.Set_Player_Name(WATCHED_ID, std::u16string(IDLE_REPORT_BYTES - 1, u'W'));
     },
     0, 0},
    {"name one unit longer", true,
     [](DetectorFixture&) {
       StandIn().world.Set_Player_Name(WATCHED_ID, std::u16string(IDLE_REPORT_BYTES, u'W'));
     },
     1, IDLE_REPORT_BYTES + 1},
    {"accented name the buffer holds whole", true,
     [](DetectorFixture&) {
       StandIn().world.Set_Player_Name(WATCHED_ID,
                                       std::u16string(IDLE_REPORT_BYTES - 2, u'W') + u"\u00e9");
     },
     0, 0},
    {"accented name one unit longer", true,
     [](DetectorFixture&) {
       StandIn().world.Set_Player_Name(WATCHED_ID,
                                       std::u16string(IDLE_REPORT_BYTES - 1, u'W') + u"\u00e9");
     },
     1, IDLE_REPORT_BYTES + 1},
    {"nothing unchanged", true,
     [](DetectorFixture& f) {
       f.Move({5, 0, 0});
       f.Score(50);
       f.Turn_To(1.0f);
     },
     0, 0},
    {"activity", true, [](DetectorFixture& f) { f.Chat(); }, 0, 0},
    {"alone", true, [](DetectorFixture&) { StandIn().world.Remove_Player(SECOND_ID); }, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Checks, ReportAllocationTest, testing::ValuesIn(ALLOCATION_CASES),
                         CaseName());

// A name the report line holds needs no block: with the host giving none the
// report still names the player. Without a block for a longer name the
// report still goes out, naming the player by his ID.
TEST_F(DetectorTest, ReportWithoutABlockForTheName) {
  Start_Host();
  Spawn_Pair();
  Run_Into_Interval(1);
  StandIn().heap.Fail_Allocations_From(1);
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  EXPECT_EQ(StandIn().heap.Failed_Allocations(), 0u);
  StandIn().heap.Fail_Allocations_From(0);

  StandIn().world.Set_Player_Name(WATCHED_ID, LONG_NAME);
  Run_Into_Interval(2);
  StandIn().heap.Fail_Allocation(1);
  EXPECT_EQ(Run_To_Check(2), std::vector<std::string>{Idle_Report(2, "player 1")});
  EXPECT_EQ(StandIn().heap.Failed_Allocations(), 1u);
  const std::string long_line = Idle_Report(3, std::string(LONG_NAME.begin(), LONG_NAME.end()));
  EXPECT_EQ(Run_To_Check(3), std::vector<std::string>{long_line.substr(0, IDLE_REPORT_BYTES - 1)});
}

}  // namespace
}  // namespace detector_fixture
