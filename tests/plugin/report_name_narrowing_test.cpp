// A player's name in the report, narrowed from the host's 16-bit units exactly
// as the shipped module narrows it (msvcrt in its "C" locale): a unit up to
// 0xFF becomes the byte of that value, any other unit '?', one byte per unit,
// so the Unicode line breaks U+2028 and U+2029 never reach the log and no cut
// falls inside a character. The same bytes in both builds, whatever the
// process's locale; control characters still show as '?'.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "idle/report_text.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "tests/support/detector_fixture.h"

namespace detector_fixture {
namespace {

using simhost::StandIn;

struct NameCase {
  const char* label;
  std::u16string name;   // as the host holds it
  std::string narrowed;  // as the report shows it, byte for byte
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class ReportNameNarrowing : public DetectorCaseTest<NameCase> {};

TEST_P(ReportNameNarrowing, GivesTheShippedModulesBytes) {
  const NameCase& c = GetParam();
  Start_Host();
  Add_Second_Player();
  StandIn().world.Add_Player(WATCHED_ID, c.name, 0);
  spawn_time = StandIn().clock.Now();
  soldier = simhost::Spawn_Soldier(*host, WATCHED_ID, HOME, HOME_FACING);
  const std::string expected = Idle_Report(1, c.narrowed).substr(0, IDLE_REPORT_BYTES - 1);
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{expected});
}

const std::u16string LONG_ACCENTED(300, u'\u00e9');

INSTANTIATE_TEST_SUITE_P(
    Names, ReportNameNarrowing,
    testing::Values(NameCase{"PlainLetters", u"Kestrel", "Kestrel"},
                    NameCase{"LatinOneLetters", u"Ren\u00e9e \u00d8rsted",
                             "Ren\xe9"
                             "e \xd8rsted"},
                    NameCase{"NextLine", u"Wren\u0085Sable", "Wren\x85Sable"},
                    NameCase{"LineSeparator", u"Wren\u2028Sable", "Wren?Sable"},
                    NameCase{"ParagraphSeparator", u"Wren\u2029Sable", "Wren?Sable"},
                    NameCase{"FirstAndLastOfLatinOne", u"\u0080\u00a0\u00ff", "\x80\xa0\xff"},
                    NameCase{"JustBeyondLatinOne", u"\u00ff\u0100\u017f", "\xff??"},
                    NameCase{"SurrogatePair", u"Orrin\U0001F600", "Orrin??"},
                    NameCase{"LoneSurrogate", u"\xd800k", "?k"},
                    NameCase{"ControlCharacters", u"Ke\u0007st\u001brel\u007f", "Ke?st?rel?"},
                    NameCase{"CutInTheName", LONG_ACCENTED, std::string(300, '\xe9')}),
    CaseName());

#ifndef _WIN32
// The Linux build narrows the same in a UTF-8 locale of its process: no UTF-8
// forms of the line breaks, and no name cut inside a character.
class ReportNameNarrowingInAUtf8Locale : public ReportNameNarrowing {
 protected:
  void SetUp() override {
    for (const char* locale : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      if (std::setlocale(LC_CTYPE, locale) != nullptr) return;
    }
    GTEST_SKIP() << "no UTF-8 locale here";
  }
  void TearDown() override {
    ReportNameNarrowing::TearDown();
    std::setlocale(LC_CTYPE, "C");
  }
};

TEST_P(ReportNameNarrowingInAUtf8Locale, GivesTheShippedModulesBytes) {
  const NameCase& c = GetParam();
  Start_Host();
  Add_Second_Player();
  StandIn().world.Add_Player(WATCHED_ID, c.name, 0);
  spawn_time = StandIn().clock.Now();
  soldier = simhost::Spawn_Soldier(*host, WATCHED_ID, HOME, HOME_FACING);
  EXPECT_EQ(Run_To_Check(1),
            std::vector<std::string>{Idle_Report(1, c.narrowed).substr(0, IDLE_REPORT_BYTES - 1)});
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReportNameNarrowingInAUtf8Locale,
    testing::Values(NameCase{"NextLine", u"Wren\u0085Sable", "Wren\x85Sable"},
                    NameCase{"LineSeparator", u"Wren\u2028Sable", "Wren?Sable"},
                    NameCase{"ParagraphSeparator", u"Wren\u2029Sable", "Wren?Sable"},
                    NameCase{"CutInTheName", LONG_ACCENTED, std::string(300, '\xe9')}),
    CaseName());
#endif

}  // namespace
}  // namespace detector_fixture
