// exempt_players: the players named there are never reported, paged or acted
// on. Names compare without the blanks around them and without regard to the
// case of the letters A to Z; a part of a name, or a name with other letters,
// is no match. Everyone else is examined as before.
#include <algorithm>
#include <string>

#include "settings/setting_rules.h"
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

// A list longer than a text buffer's 499 characters is read whole: its last
// name is neither lost nor cut to a prefix that names another player ("Kes"
// where the buffer ended inside "Kestrel").
struct LongListCase {
  const char* label;
  std::string name;
  bool exempt;
};

class DetectorLongExemptList : public DetectorCaseTest<LongListCase> {};

TEST_P(DetectorLongExemptList, NeverMatchesACutName) {
  // Names, then blanks up to a comma at 494: "Kestrel" starts at 496.
  std::string list;
  for (int i = 0; list.size() < 480; ++i) list += "Warden" + std::to_string(i) + ", ";
  list += std::string(494 - list.size(), ' ') + ", Kestrel, Orrin";
  ASSERT_EQ(list.substr(SETTINGS_TEXT_LIMIT - 3, 3), "Kes");
  game_log = true;
  DetectorIni settings;
  settings.more = "exempt_players=" + list + "\n";
  Start_Host(settings);
  Add_Second_Player();
  Spawn_Watched(GetParam().name);
  EXPECT_EQ(Run_To_Check(1).empty(), GetParam().exempt) << testing::PrintToString(Game_Log());
}

const LongListCase LONG_LIST_CASES[] = {
    {"the name across the 499th character", "Kestrel", true},
    {"the name after it", "Orrin", true},
    {"the prefix a cut would leave", "Kes", false},
};
INSTANTIATE_TEST_SUITE_P(Names, DetectorLongExemptList, testing::ValuesIn(LONG_LIST_CASES),
                         CaseName());

// Names compare in UTF-8, the encoding of a stillmark.ini saved as UTF-8:
// the player's name, 16-bit units in the host, is compared in UTF-8 too, so
// a name beyond ASCII (and beyond the server's code page) matches.
struct WideNameCase {
  const char* label;
  std::string list;  // as the file's bytes
  std::u16string name;
  bool exempt;
};

class DetectorUtf8ExemptName : public DetectorCaseTest<WideNameCase> {};

std::string Repeated(const std::string& text, size_t times) {
  std::string repeated;
  for (size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST_P(DetectorUtf8ExemptName, ComparesInUtf8) {
  DetectorIni settings;
  settings.more = "exempt_players=" + GetParam().list + "\n";
  Start_Host(settings);
  Add_Second_Player();
  StandIn().world.Add_Player(WATCHED_ID, GetParam().name, 0);
  soldier = server->Spawn(WATCHED_ID, HOME, HOME_FACING);
  spawn_time = StandIn().clock.Now();
  EXPECT_EQ(Run_To_Check(1).empty(), GetParam().exempt);
}

const WideNameCase WIDE_NAME_CASES[] = {
    {"an e acute", "Orrin, K\xC3\xA9strel", u"K\u00E9strel", true},
    {"beyond the code page", "\xE5\xAE\x89", u"\u5B89", true},
    {"beyond 16 bits", "\xF0\x9F\x90\xA6", u"\U0001F426", true},
    {"the file in a code page", "K\xE9strel", u"K\u00E9strel", false},
    // Only A to Z fold: an E acute is not an e acute.
    {"another case beyond ASCII", "K\xC3\x89strel", u"K\u00E9strel", false},
    // The check compares a name of up to 255 bytes from a buffer of its own,
    // a longer one from a host text of its size: both match whole.
    {"255 bytes of two-byte letters", Repeated("\xC3\xA9", 127) + "W",
     std::u16string(127, u'\u00E9') + u"W", true},
    {"256 bytes of two-byte letters", Repeated("\xC3\xA9", 128), std::u16string(128, u'\u00E9'),
     true},
    {"a four-byte letter ending at 255", std::string(251, 'W') + "\xF0\x9F\x90\xA6",
     std::u16string(251, u'W') + u"\U0001F426", true},
    {"a four-byte letter across 255", std::string(252, 'W') + "\xF0\x9F\x90\xA6",
     std::u16string(252, u'W') + u"\U0001F426", true},
    {"another last letter at 255", std::string(251, 'W') + "\xF0\x9F\x90\xA6",
     std::u16string(251, u'W') + u"\U0001F427", false},
    {"another last letter past 255", std::string(252, 'W') + "\xF0\x9F\x90\xA6",
     std::u16string(252, u'W') + u"\U0001F427", false},
};
INSTANTIATE_TEST_SUITE_P(Names, DetectorUtf8ExemptName, testing::ValuesIn(WIDE_NAME_CASES),
                         CaseName());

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

namespace detector_fixture {
namespace {

// The plug-in's allocations of a start-up, in order, with their sizes.
std::vector<uint32_t> Start_Up_Allocation_Sizes() {
  std::vector<uint32_t> sizes;
  for (const simhost::HostCall& call : StandIn().call_log.Calls()) {
    if (call.name == "Host_Alloc" || call.name == "Host_Alloc_Array") {
      sizes.push_back(call.words.at(0));
    }
  }
  return sizes;
}

constexpr const char* EXEMPT_LIST = "Orrin,Sable,Tamsin";  // 18 characters: a block of 19
// A name longer than the report line can hold (300 plain letters).
const std::u16string LONG_NAME(300, u'W');

class DetectorExemptUnknown : public DetectorTest {
 protected:
  DetectorIni Settings() const {
    DetectorIni settings;
    settings.page = true;
    settings.more = std::string("exempt_players=") + EXEMPT_LIST +
                    "\naction_after=1\naction_command=remove_idle %d\n";
    return settings;
  }
};

// A name too long for the report line takes a block of its own. Without one
// the plug-in cannot tell whether the player is one of the exempt: his report
// names him by his ID, and he is neither paged nor acted on.
TEST_F(DetectorExemptUnknown, ANameWithoutABlockIsNeitherPagedNorActedOn) {
  Start_Host(Settings());
  Spawn_Pair();
  Run_Into_Interval(1);
  StandIn().world.Set_Player_Name(WATCHED_ID, LONG_NAME);
  // The name's block is the check's first.
  StandIn().heap.Fail_Allocation(1);
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{Idle_Report(1, "player 1")});
  EXPECT_EQ(StandIn().heap.Failed_Allocations(), 1u);
  EXPECT_EQ(Console_Commands(), std::vector<std::string>{});
  // The unknown report did not count as one in a row: with his name read
  // again he is not exempt, and his next report is his first.
  StandIn().world.Set_Player_Name(WATCHED_ID, u"Kestrel");
  EXPECT_EQ(Run_To_Check(2),
            (std::vector<std::string>{Idle_Report(2),
                                      Action_Line("Kestrel", WATCHED_ID, 1, "remove_idle 1")}));
  EXPECT_EQ(Console_Commands(), (std::vector<std::string>{"ppage 1 wake up", "remove_idle 1"}));
}

// Without exempt players there is nobody to spare: the report without the
// name is paged and acted on as any other.
TEST_F(DetectorExemptUnknown, WithoutExemptPlayersTheUnnamedAreActedOn) {
  DetectorIni settings = Settings();
  settings.more = "action_after=1\naction_command=remove_idle %d\n";
  Start_Host(settings);
  Spawn_Pair();
  Run_Into_Interval(1);
  StandIn().world.Set_Player_Name(WATCHED_ID, LONG_NAME);
  StandIn().heap.Fail_Allocation(1);
  const std::vector<std::string> lines = Run_To_Check(1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Idle_Report(1, "player 1"));
  EXPECT_EQ(Console_Commands(), (std::vector<std::string>{"ppage 1 wake up", "remove_idle 1"}));
}

// Without a block for the list itself nobody is known to be exempt or not:
// every report is still written, no one is paged or acted on, and the status
// line says so.
TEST_F(DetectorExemptUnknown, AListWithoutABlockSparesEveryone) {
  game_log = true;
  Start_Host(Settings());
  const std::vector<uint32_t> sizes = Start_Up_Allocation_Sizes();
  Finish_Host();
  const auto list_block = std::find(sizes.begin(), sizes.end(), 19u);
  ASSERT_NE(list_block, sizes.end());

  Start_Host(Settings(), static_cast<uint64_t>(list_block - sizes.begin()) + 1);
  EXPECT_EQ(StandIn().heap.Failed_Allocations(), 1u);
  const std::vector<std::string> game_log_lines = Game_Log();
  ASSERT_FALSE(game_log_lines.empty());
  const std::string& status = game_log_lines.back();
  EXPECT_NE(status.find(" exempt_players=\"\" "), std::string::npos) << status;
  const std::string note =
      "; exempt_players could not be held (the host gave no memory for it): nobody is paged or "
      "acted on";
  ASSERT_GE(status.size(), std::string(note).size());
  EXPECT_EQ(status.substr(status.size() - note.size()), note) << status;
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(2), (std::vector<std::string>{Idle_Report(1), Idle_Report(2)}));
  EXPECT_EQ(Console_Commands(), std::vector<std::string>{});
}

}  // namespace
}  // namespace detector_fixture
