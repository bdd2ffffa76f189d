// report_when: "any" reports a player when his position, score or facing is
// unchanged (the built-in rule); "all" only when every reading that was taken
// is unchanged: position and facing always, the score unless a lost building
// suspends its check or the host build cannot read it. Unchanged shots never
// make a report alone, and never keep one from being made.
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

}  // namespace
}  // namespace detector_fixture
