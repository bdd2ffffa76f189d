// The detector's four comparisons at their boundaries. Each case: the soldier
// stands idle through the first check, one quantity changes before the second
// check, nothing changes before the third. The second report shows whether the
// change counted; the third shows that a change set the count back to zero.
#include <cmath>
#include <limits>

#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float INF = std::numeric_limits<float>::infinity();

struct ChangeCase {
  const char* label;
  void (*before_snapshot)(DetectorFixture&);  // may be null
  void (*change)(DetectorFixture&);           // between the first and second check
  Counts at_second;
  Counts at_third;
};

// Counts when nothing changed, k checks in; and with one piece replaced.
Counts All(int k) { return Counts{k, k, k, k}; }
Counts Position(int k, int p) { return Counts{p, k, k, k}; }
Counts Facing(int k, int f) { return Counts{k, k, f, k}; }
Counts Shots(int k, int s) { return Counts{k, k, k, s}; }
Counts Score(int k, int s, const char* text) { return Counts{k, s, k, k, text}; }

class DetectorComparisonTest : public DetectorCaseTest<ChangeCase> {};

TEST_P(DetectorComparisonTest, OneChangeBetweenChecks) {
  const ChangeCase& c = GetParam();
  Start_Host();
  Spawn_Pair();
  if (c.before_snapshot != nullptr) c.before_snapshot(*this);
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  c.change(*this);
  EXPECT_EQ(Run_To_Check(2), std::vector<std::string>{Report("Kestrel", c.at_second)});
  EXPECT_EQ(Run_To_Check(3), std::vector<std::string>{Report("Kestrel", c.at_third)});
}

const ChangeCase POSITION_CASES[] = {
    {"x by 2.0", nullptr,
     [](DetectorFixture& f) {
       f.Move({2.0f, 0, 0});
     },
     Position(2, -1), Position(3, 1)},
    {"y by 2.0", nullptr,
     [](DetectorFixture& f) {
       f.Move({0, 2.0f, 0});
     },
     Position(2, -1), Position(3, 1)},
    {"z by 2.0", nullptr,
     [](DetectorFixture& f) {
       f.Move({0, 0, 2.0f});
     },
     Position(2, -1), Position(3, 1)},
    {"x by -2.0", nullptr,
     [](DetectorFixture& f) {
       f.Move({-2.0f, 0, 0});
     },
     Position(2, -1), Position(3, 1)},
    {"y by -2.0", nullptr,
     [](DetectorFixture& f) {
       f.Move({0, -2.0f, 0});
     },
     Position(2, -1), Position(3, 1)},
    {"z by -2.0", nullptr,
     [](DetectorFixture& f) {
       f.Move({0, 0, -2.0f});
     },
     Position(2, -1), Position(3, 1)},
    {"x by 1.99", nullptr,
     [](DetectorFixture& f) {
       f.Move({1.99f, 0, 0});
     },
     All(2), All(3)},
    {"y by 1.99", nullptr,
     [](DetectorFixture& f) {
       f.Move({0, 1.99f, 0});
     },
     All(2), All(3)},
    {"z by 1.99", nullptr,
     [](DetectorFixture& f) {
       f.Move({0, 0, 1.99f});
     },
     All(2), All(3)},
    {"x by -1.99", nullptr,
     [](DetectorFixture& f) {
       f.Move({-1.99f, 0, 0});
     },
     All(2), All(3)},
    {"all axes by 1.99", nullptr,
     [](DetectorFixture& f) {
       f.Move({1.99f, -1.99f, 1.99f});
     },
     All(2), All(3)},
    // A position that is not a number differs from every position, itself included.
    {"x not a number", nullptr,
     [](DetectorFixture& f) {
       f.Move({NaN, 0, 0});
     },
     Position(2, -1), Position(3, -1)},
    {"y not a number", nullptr,
     [](DetectorFixture& f) {
       f.Move({0, NaN, 0});
     },
     Position(2, -1), Position(3, -1)},
    {"z not a number", nullptr,
     [](DetectorFixture& f) {
       f.Move({0, 0, NaN});
     },
     Position(2, -1), Position(3, -1)},
};
INSTANTIATE_TEST_SUITE_P(Position, DetectorComparisonTest, testing::ValuesIn(POSITION_CASES),
                         CaseName());

// Threshold 5: a gain of up to 5 points is no change, a loss never is one.
const ChangeCase SCORE_CASES[] = {
    {"gain equal to the threshold", nullptr, [](DetectorFixture& f) { f.Score(5.0f); },
     Score(2, 2, "5"), Score(3, 3, "5")},
    {"gain of one more", nullptr, [](DetectorFixture& f) { f.Score(6.0f); }, Score(2, -1, "6"),
     Score(3, 1, "6")},
    {"gain just above the threshold", nullptr,
     [](DetectorFixture& f) { f.Score(std::nextafter(5.0f, INF)); }, Score(2, -1, "5"),
     Score(3, 1, "5")},
    {"gain of a fraction more", nullptr, [](DetectorFixture& f) { f.Score(5.25f); },
     Score(2, -1, "5"), Score(3, 1, "5")},
    {"loss", nullptr, [](DetectorFixture& f) { f.Score(-40.0f); }, Score(2, 2, "-40"),
     Score(3, 3, "-40")},
    {"large loss", nullptr, [](DetectorFixture& f) { f.Score(-1.0e6f); }, Score(2, 2, "-1000000"),
     Score(3, 3, "-1000000")},
};
INSTANTIATE_TEST_SUITE_P(Score, DetectorComparisonTest, testing::ValuesIn(SCORE_CASES), CaseName());

const ChangeCase FACING_CASES[] = {
    {"smallest turn up", nullptr,
     [](DetectorFixture& f) { f.Turn_To(std::nextafter(HOME_FACING, INF)); }, Facing(2, -1),
     Facing(3, 1)},
    {"smallest turn down", nullptr,
     [](DetectorFixture& f) { f.Turn_To(std::nextafter(HOME_FACING, -INF)); }, Facing(2, -1),
     Facing(3, 1)},
    {"facing not a number", nullptr, [](DetectorFixture& f) { f.Turn_To(NaN); }, Facing(2, -1),
     Facing(3, -1)},
    // Equal as numbers, though not bit for bit.
    {"zero to negative zero", [](DetectorFixture& f) { f.Turn_To(0.0f); },
     [](DetectorFixture& f) { f.Turn_To(-0.0f); }, All(2), All(3)},
};
INSTANTIATE_TEST_SUITE_P(Facing, DetectorComparisonTest, testing::ValuesIn(FACING_CASES),
                         CaseName());

// A player who only fires is reported without the shots piece; a count that
// falls (the host started counting anew) is no new shot.
const ChangeCase SHOTS_CASES[] = {
    {"one shot", nullptr, [](DetectorFixture& f) { f.Fire(1); }, Shots(2, -1), Shots(3, 1)},
    {"count falls", [](DetectorFixture& f) { f.Fire(10); }, [](DetectorFixture& f) { f.Fire(-3); },
     All(2), All(3)},
};
INSTANTIATE_TEST_SUITE_P(Shots, DetectorComparisonTest, testing::ValuesIn(SHOTS_CASES), CaseName());

// A player who moves, scores and turns but never fires is never reported,
// while the shots count keeps growing: the first report shows it whole.
TEST_F(DetectorTest, UnchangedShotsAloneNeverReport) {
  Start_Host();
  Spawn_Pair();
  for (int k = 1; k <= 3; ++k) {
    Run_Into_Interval(k);
    Move({5.0f, 0, 0});
    Score(10.0f * static_cast<float>(k));
    Turn_To(HOME_FACING + static_cast<float>(k));
    EXPECT_EQ(Run_To_Check(k), std::vector<std::string>{}) << "check " << k;
  }
  EXPECT_EQ(Run_To_Check(4), std::vector<std::string>{Report("Kestrel", Counts{1, 1, 1, 4, "30"})});
}

// The threshold is used as it is, also below zero: then even a steady score
// counts as a change.
TEST_F(DetectorTest, NegativeThresholdMakesASteadyScoreAChange) {
  DetectorIni settings;
  settings.score_threshold = -1;
  Start_Host(settings);
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Report("Kestrel", Counts{1, -1, 1, 1})});
}

}  // namespace
}  // namespace detector_fixture
