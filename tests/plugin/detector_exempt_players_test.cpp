// exempt_players: the players named there are never reported, paged or acted
// on. Names compare without the blanks around them and without regard to the
// case of the letters A to Z; a part of a name, or a name with other letters,
// is no match. Everyone else is examined as before.
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using detector_fixture::operator<<;

struct ExemptCase {
  const char* label;
  std::string list;
  std::string name;
  bool exempt;
};

class DetectorExemptName : public DetectorCaseTest<ExemptCase> {};

TEST_P(DetectorExemptName, ComparesNamesAsTheOperatorWritesThem) {
  const ExemptCase& c = GetParam();
  DetectorIni settings;
  settings.page = true;
  settings.more = "exempt_players=" + c.list + "\n";
  Start_Host(settings);
  Add_Second_Player();
  Spawn_Watched(c.name);
  const std::vector<std::string> lines = Run_To_Check(2);
  if (c.exempt) {
    EXPECT_EQ(lines, std::vector<std::string>{});
    EXPECT_TRUE(Console().empty());
  } else {
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(Console().size(), 2u);
  }
}

const ExemptCase EXEMPT_CASES[] = {
    {"the same", "Kestrel", "Kestrel", true},
    {"lower case", "kestrel", "Kestrel", true},
    {"upper case", "KESTREL", "kestrel", true},
    {"among others", "Orrin, Sable,Kestrel", "Kestrel", true},
    {"blanks around", "Orrin ,  Kestrel  , Sable", "Kestrel", true},
    {"a tab", "\tKestrel", "Kestrel", true},
    {"a trailing comma", "Kestrel,", "Kestrel", true},
    {"the player's own blanks", "Kestrel", "  Kestrel ", true},
    {"a blank inside", "Kes trel", "Kestrel", false},
    {"a part of the name", "Kest", "Kestrel", false},
    {"a longer name", "Kestrel2", "Kestrel", false},
    {"the name inside an entry", "Kestrel Two", "Kestrel", false},
    {"other players only", "Orrin, Sable", "Kestrel", false},
    {"empty entries", " , ,", "Kestrel", false},
    {"an empty list", "", "Kestrel", false},
    // Only A to Z compare without case: '[' and '{' differ as 'K' and 'k' do, yet are not letters.
    {"brackets around", "[kestrel]", "[KESTREL]", true},
    {"other brackets", "[Kestrel]", "{Kestrel}", false},
};
INSTANTIATE_TEST_SUITE_P(Names, DetectorExemptName, testing::ValuesIn(EXEMPT_CASES), CaseName());

class DetectorExemptPlayers : public DetectorTest {};

// The exempt player stands still the whole time; the other one does too and
// is reported, paged and acted on as usual.
TEST_F(DetectorExemptPlayers, NeverReportedPagedOrActedOn) {
  DetectorIni settings;
  settings.page = true;
  settings.more = "exempt_players=Orrin\naction_after=2\naction_command=remove_idle %d\n";
  Start_Host(settings);
  StandIn().world.Add_Player(SECOND_ID, "Orrin", 1);
  simhost::Spawn_Soldier(*host, SECOND_ID, {-300.0f, 0.0f, 40.0f}, 0.0f);
  Spawn_Watched();
  std::vector<std::string> expected;
  for (int k = 1; k <= 4; ++k) {
    expected.push_back(Idle_Report(k));
    if (k % 2 == 0) expected.push_back(Action_Line("Kestrel", WATCHED_ID, 2, "remove_idle 1"));
  }
  EXPECT_EQ(Run_To_Check(4), expected);
  EXPECT_EQ(Console_Commands(),
            (std::vector<std::string>{"ppage 1 wake up", "ppage 1 wake up", "remove_idle 1",
                                      "ppage 1 wake up", "ppage 1 wake up", "remove_idle 1"}));
}

// A map's section may exempt a player on that map only.
TEST_F(DetectorExemptPlayers, AMapSectionNamesItsOwn) {
  DetectorIni settings;
  settings.more = "exempt_players=Orrin\n";
  settings.after_general = "[Glasswater]\nexempt_players=Kestrel\n";
  Start_Host(settings);
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(3), std::vector<std::string>{});
}

}  // namespace
}  // namespace detector_fixture
