// page_after: a player is paged from his page_after-th report in a row on
// (0 and 1: at every report, the built-in rule); the reports before are
// logged only. A check that reports nothing (activity, or every reading
// changed) sets the reports in a row back to 0, so the grace starts again.
#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;

struct PageAfterCase {
  const char* label;
  const char* setting;
  std::vector<bool> paged;  // at checks 1, 2, ...
};

class DetectorPageAfter : public DetectorCaseTest<PageAfterCase> {};

TEST_P(DetectorPageAfter, PagesFromTheNthReportInARowOn) {
  const PageAfterCase& c = GetParam();
  DetectorIni settings;
  settings.page = true;
  settings.more = c.setting;
  Start_Host(settings);
  Spawn_Pair();
  for (size_t k = 1; k <= c.paged.size(); ++k) {
    const size_t before = Console().size();
    EXPECT_EQ(Run_To_Check(static_cast<int>(k)),
              std::vector<std::string>{Idle_Report(static_cast<int>(k))});
    ASSERT_EQ(Console().size(), before + (c.paged[k - 1] ? 1u : 0u)) << "check " << k;
    if (c.paged[k - 1]) {
      EXPECT_EQ(Console().back().command, "ppage 1 wake up");
      // After its report line.
      EXPECT_EQ(Console().back().log_lines_before, k);
    }
  }
}

const PageAfterCase PAGE_AFTER_CASES[] = {
    {"no key", "", {true, true, true}},
    {"zero", "page_after=0\n", {true, true, true}},
    {"one", "page_after=1\n", {true, true, true}},
    {"two", "page_after=2\n", {false, true, true, true}},
    {"three", "page_after=3\n", {false, false, true, true}},
    {"negative takes the default", "page_after=-2\n", {true, true}},
    {"in a map section", "[Glasswater]\npage_after=2\n", {false, true}},
};
INSTANTIATE_TEST_SUITE_P(Counts, DetectorPageAfter, testing::ValuesIn(PAGE_AFTER_CASES),
                         CaseName());

struct ResetCase {
  const char* label;
  void (*interrupt)(DetectorFixture&);
  std::vector<std::string> interrupted_check;
};

class DetectorPageAfterReset : public DetectorCaseTest<ResetCase> {};

// page_after=2: paged at the second report; then a check that reports nothing;
// the next report is the first in a row again, and not paged.
TEST_P(DetectorPageAfterReset, ACheckWithoutAReportStartsTheGraceAgain) {
  DetectorIni settings;
  settings.page = true;
  settings.more = "page_after=2\n";
  Start_Host(settings);
  Spawn_Pair();
  Run_To_Check(2);
  EXPECT_EQ(Console_Commands(), std::vector<std::string>{"ppage 1 wake up"});
  Run_Into_Interval(3);
  GetParam().interrupt(*this);
  EXPECT_EQ(Run_To_Check(3), GetParam().interrupted_check);
  EXPECT_EQ(Run_To_Check(4).size(), 1u);
  EXPECT_EQ(Console().size(), 1u) << "the first report after the break is not paged";
  EXPECT_EQ(Run_To_Check(5).size(), 1u);
  EXPECT_EQ(Console_Commands(), (std::vector<std::string>{"ppage 1 wake up", "ppage 1 wake up"}));
}

const ResetCase RESET_CASES[] = {
    {"chat", [](DetectorFixture& f) { f.Chat(); }, {}},
    {"purchase",
     [](DetectorFixture& f) {
       simhost::Purchase(*f.host, simhost::PurchaseKind::POWERUP, f.soldier);
     },
     {}},
    {"every reading changed",
     [](DetectorFixture& f) {
       f.Move({10.0f, 0.0f, 0.0f});
       f.Turn_To(HOME_FACING + 5.0f);
       f.Score(100.0f);
     },
     {}},
};
INSTANTIATE_TEST_SUITE_P(Breaks, DetectorPageAfterReset, testing::ValuesIn(RESET_CASES),
                         CaseName());

class DetectorPageAfterOff : public DetectorTest {};

// With paging off nothing is paged, whatever page_after says.
TEST_F(DetectorPageAfterOff, NoPageWithPagingOff) {
  DetectorIni settings;
  settings.page = false;
  settings.more = "page_after=0\n";
  Start_Host(settings);
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(3).size(), 3u);
  EXPECT_TRUE(Console().empty());
}

}  // namespace
}  // namespace detector_fixture
