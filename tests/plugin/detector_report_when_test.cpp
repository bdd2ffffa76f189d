// report_when: "any" reports a player when his position, score or facing is
// unchanged (the built-in rule); "all" only when every reading that was taken
// is unchanged: position and facing always, the score unless a lost building
// suspends its check or the host build cannot read it. Unchanged shots never
// make a report alone, and never keep one from being made. idle_signs narrows
// the readings the rule looks at.
#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;
using simhost::Binding;

enum class Setting { NONE, ANY, ALL };

struct WhenCase {
  const char* label;
  Setting setting;
  // Before the soldier appears: the host image, or the world once the host
  // has started (a start lays the world out anew); then what the watched
  // player does in the interval.
  void (*before_spawn)(DetectorFixture&, bool started);
  void (*interval)(DetectorFixture&);
  std::vector<std::string> first_check;
};

void Run(DetectorFixture& f) { f.Move({10.0f, 0.0f, 0.0f}); }
void Run_And_Score(DetectorFixture& f) {
  f.Move({10.0f, 0.0f, 0.0f});
  f.Score(50.0f);
}
void Turn(DetectorFixture& f) { f.Turn_To(HOME_FACING + 1.0f); }
void Score(DetectorFixture& f) { f.Score(50.0f); }
void Fire(DetectorFixture& f) { f.Fire(2); }
void Everything_But_Fire(DetectorFixture& f) {
  f.Move({10.0f, 0.0f, 0.0f});
  f.Turn_To(HOME_FACING + 1.0f);
  f.Score(50.0f);
}
void Lose_The_Refinery(DetectorFixture&, bool started) {
  if (!started) return;
  // Far from the soldier: the report names no building.
  HostObject refinery = StandIn().world.Add_Building(0, simhost::BUILDING_REFINERY, {900, 0, 0});
  StandIn().world.Set_Building_Destroyed(refinery, true);
}
void Unread_Score(DetectorFixture& f, bool started) {
  if (started) return;
  f.layout.foreign_bindings.set(static_cast<size_t>(Binding::Read_Player_Score));
}

class DetectorReportWhen : public DetectorCaseTest<WhenCase> {};

TEST_P(DetectorReportWhen, ReportsWhatTheRuleAsksFor) {
  const WhenCase& c = GetParam();
  DetectorIni settings;
  if (c.setting == Setting::ANY) settings.more = "report_when=any\n";
  if (c.setting == Setting::ALL) settings.more = "report_when=all\n";
  settings.dead_ref = true;
  if (c.before_spawn != nullptr) c.before_spawn(*this, false);
  Start_Host(settings);
  if (c.before_spawn != nullptr) c.before_spawn(*this, true);
  Spawn_Pair();
  Run_To_Snapshot();
  if (c.interval != nullptr) c.interval(*this);
  EXPECT_EQ(Run_To_Check(1), c.first_check);
}

const std::vector<std::string> NONE = {};

const WhenCase WHEN_CASES[] = {
    // A running player who does not score: the score alone reports him under
    // "any" (and without the key), never under "all".
    {"runner, no key", Setting::NONE, nullptr, Run, {Report("Kestrel", Counts{-1, 1, 1, 1})}},
    {"runner, any", Setting::ANY, nullptr, Run, {Report("Kestrel", Counts{-1, 1, 1, 1})}},
    {"runner, all", Setting::ALL, nullptr, Run, NONE},
    {"runner who scores, any",
     Setting::ANY,
     nullptr,
     Run_And_Score,
     {Report("Kestrel", Counts{-1, -1, 1, 1})}},
    {"runner who scores, all", Setting::ALL, nullptr, Run_And_Score, NONE},
    // Standing still and turning, or scoring: one reading changed.
    {"turner, any", Setting::ANY, nullptr, Turn, {Report("Kestrel", Counts{1, 1, -1, 1})}},
    {"turner, all", Setting::ALL, nullptr, Turn, NONE},
    {"scorer, any", Setting::ANY, nullptr, Score, {Report("Kestrel", Counts{1, -1, 1, 1})}},
    {"scorer, all", Setting::ALL, nullptr, Score, NONE},
    // Idle in every reading: the same report either way.
    {"idle, any", Setting::ANY, nullptr, nullptr, {Idle_Report(1)}},
    {"idle, all", Setting::ALL, nullptr, nullptr, {Idle_Report(1)}},
    // Firing changes no reading the rule looks at.
    {"idle but firing, all", Setting::ALL, nullptr, Fire, {Report("Kestrel", Counts{1, 1, 1, -1})}},
    {"only the shots unchanged, any", Setting::ANY, nullptr, Everything_But_Fire, NONE},
    {"only the shots unchanged, all", Setting::ALL, nullptr, Everything_But_Fire, NONE},
    // A score that was not taken does not hold a report back under "all".
    {"score suspended, all",
     Setting::ALL,
     Lose_The_Refinery,
     nullptr,
     {Report("Kestrel", Counts{1, -1, 1, 1})}},
    {"score suspended and scoring, all",
     Setting::ALL,
     Lose_The_Refinery,
     Score,
     {Report("Kestrel", Counts{1, -1, 1, 1})}},
    {"score unread, all",
     Setting::ALL,
     Unread_Score,
     nullptr,
     {Report("Kestrel", Counts{1, -1, 1, 1})}},
    {"score unread and running, all", Setting::ALL, Unread_Score, Run, NONE},
};
INSTANTIATE_TEST_SUITE_P(Rules, DetectorReportWhen, testing::ValuesIn(WHEN_CASES), CaseName());

// A report under "all" counts like any other: the counts grow, and a moving
// interval in between sets the position back.
class DetectorReportWhenAll : public DetectorTest {};

TEST_F(DetectorReportWhenAll, TheCountsGoOnAsUnderAny) {
  DetectorIni settings;
  settings.more = "report_when=all\n";
  Start_Host(settings);
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1)});
  EXPECT_EQ(Run_To_Check(2), std::vector<std::string>{Idle_Report(2)});
  Move({10.0f, 0.0f, 0.0f});
  EXPECT_EQ(Run_To_Check(3), std::vector<std::string>{});
  EXPECT_EQ(Run_To_Check(4), std::vector<std::string>{Report("Kestrel", Counts{1, 4, 4, 4})});
}

// idle_signs: report_when looks only at the signs the list names (position,
// score, facing; all three unless set). A sign left out never makes a report,
// and never holds one back under "all"; a report line still shows every
// unchanged quantity. A list the plug-in refuses is taken as all three.
struct SignsCase {
  const char* label;
  const char* signs;  // null: no key
  const char* when;
  // Before the soldier appears: the host image, or the world once the host
  // has started; then what the watched player does in the interval.
  void (*before_spawn)(DetectorFixture&, bool started);
  void (*interval)(DetectorFixture&);
  std::vector<std::string> first_check;
};

void Run_And_Turn(DetectorFixture& f) {
  f.Move({10.0f, 0.0f, 0.0f});
  f.Turn_To(HOME_FACING + 1.0f);
}

class DetectorIdleSigns : public DetectorCaseTest<SignsCase> {};

TEST_P(DetectorIdleSigns, OnlyTheListedSignsCount) {
  const SignsCase& c = GetParam();
  DetectorIni settings;
  settings.more = std::string("report_when=") + c.when + "\n";
  if (c.signs != nullptr) settings.more += std::string("idle_signs=") + c.signs + "\n";
  settings.dead_ref = true;
  if (c.before_spawn != nullptr) c.before_spawn(*this, false);
  Start_Host(settings);
  if (c.before_spawn != nullptr) c.before_spawn(*this, true);
  Spawn_Pair();
  Run_To_Snapshot();
  if (c.interval != nullptr) c.interval(*this);
  EXPECT_EQ(Run_To_Check(1), c.first_check);
}

// The first check's report of a runner, a turner, and a scorer (or one whose
// score was not taken): every unchanged piece.
const std::vector<std::string> RUNNER = {Report("Kestrel", Counts{-1, 1, 1, 1})};
const std::vector<std::string> TURNER = {Report("Kestrel", Counts{1, 1, -1, 1})};
const std::vector<std::string> SCORER = {Report("Kestrel", Counts{1, -1, 1, 1})};

const SignsCase SIGNS_CASES[] = {
    // All three, written or not: the rule as before.
    {"no key, runner", nullptr, "any", nullptr, Run, RUNNER},
    {"all three, runner", "position,score,facing", "any", nullptr, Run, RUNNER},
    {"all three, runner, all", "position,score,facing", "all", nullptr, Run, NONE},
    // The position alone: a runner who neither scores nor turns is no idler;
    // a player who stands still is, his line with every unchanged piece.
    {"position, runner", "position", "any", nullptr, Run, NONE},
    {"position, turner", "position", "any", nullptr, Turn, TURNER},
    {"position, idle", "position", "any", nullptr, nullptr, {Idle_Report(1)}},
    {"position, turner, all", "position", "all", nullptr, Turn, TURNER},
    // The score alone, the facing alone.
    {"score, runner", "score", "any", nullptr, Run, RUNNER},
    {"score, scorer", "score", "any", nullptr, Score, NONE},
    {"facing, runner", "facing", "any", nullptr, Run, RUNNER},
    {"facing, turner", "facing", "any", nullptr, Turn, NONE},
    // Two of them, under any and all.
    {"position and facing, runner", "position,facing", "any", nullptr, Run, RUNNER},
    {"position and facing, runner, all", "position,facing", "all", nullptr, Run, NONE},
    {"position and facing, scorer, all", "position,facing", "all", nullptr, Score, SCORER},
    {"score and facing, runner, all", "score,facing", "all", nullptr, Run, RUNNER},
    {"score and facing, runner who turns", "score,facing", "all", nullptr, Run_And_Turn, NONE},
    // A score that was not taken neither reports nor holds back: with the
    // score alone listed, nobody is reported.
    {"score, suspended", "score", "any", Lose_The_Refinery, nullptr, NONE},
    {"score, suspended, all", "score", "all", Lose_The_Refinery, nullptr, NONE},
    {"score, unread, all", "score", "all", Unread_Score, nullptr, NONE},
    {"score and position, unread, all", "score,position", "all", Unread_Score, nullptr, SCORER},
    // Blanks around the words and a word twice: the same list.
    {"blanks, runner", " position , facing ", "all", nullptr, Run, NONE},
    {"twice, runner", "facing,facing", "any", nullptr, Run, RUNNER},
    // A refused list is all three.
    {"refused, runner", "position,shots", "any", nullptr, Run, RUNNER},
    {"empty, runner", "", "any", nullptr, Run, RUNNER},
};
INSTANTIATE_TEST_SUITE_P(Signs, DetectorIdleSigns, testing::ValuesIn(SIGNS_CASES), CaseName());

// A list the plug-in refuses: one game-log line naming it, then the default.
class DetectorIdleSignsRefused : public DetectorTest {};

TEST_F(DetectorIdleSignsRefused, SaysSoAndTakesAllThree) {
  game_log = true;
  DetectorIni settings;
  settings.more = "idle_signs=Position\n";
  Start_Host(settings);
  const std::vector<std::string> lines = Game_Log();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2],
            "_GENERAL idle_signs \"Position\" is not a list of position, score and facing; "
            "position,score,facing is used");
  EXPECT_NE(lines.back().find(" idle_signs=\"position,score,facing\""), std::string::npos);
}

}  // namespace
}  // namespace detector_fixture
