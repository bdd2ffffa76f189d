// The system INI reader on files as editors save them: with a byte order mark
// (UTF-8, UTF-16 of either byte order), with CR alone as the line end or a CR
// inside a line, with the end-of-file mark 0x1A. Every expected reading is
// what Windows' own reader answers under wine, so the same files give the
// same texts in both builds: a file with a mark is read in that encoding and
// its text comes back in code page 1252; CR and LF each end a line.
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/settings_fixture.h"

namespace {

using settings_fixture::SettingsFixture;
using settings_fixture::Values;

const std::string UTF8_MARK = "\xEF\xBB\xBF";

// UTF-16 with its byte order mark, from units (little or big end first).
std::string Utf16(const std::u16string& units, bool big_endian = false) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : units) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

struct EncodingCase {
  const char* label;
  std::string file;
  const char* section;
  const char* key;
  std::string expected;  // DEFAULT: the key is not found
};

const std::string DEFAULT = "<d>";

void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.label; }

// A value between '<' and '>' on the one key line of a UTF-8 file with a mark.
EncodingCase Utf8_Value(const char* label, const std::string& bytes, const std::string& shown) {
  return EncodingCase{label, UTF8_MARK + "[G]\nn=<" + bytes + ">\n", "G", "n", "<" + shown + ">"};
}

const std::u16string UTF16_BODY =
    u"[General]\r\nwait_time=60\r\npage=Kestrel page\r\n[Glasswater]\r\nwait_time=30\r\n";

const std::vector<EncodingCase> CASES = {
    // A UTF-8 mark starts the text, once; the text is read as UTF-8.
    {"Utf8Mark", UTF8_MARK + "[General]\r\nwait_time=60\r\n", "General", "wait_time", "60"},
    {"Utf8MarkAboveTheFirstSection", UTF8_MARK + "top=1\n[General]\nwait_time=60\n", "", "top",
     "1"},
    {"Utf8MarkWithCrAlone", UTF8_MARK + "[General]\rwait_time=60\r", "General", "wait_time", "60"},
    {"Utf8MarkAlone", UTF8_MARK, "General", "wait_time", DEFAULT},
    {"Utf8MarkTwice", UTF8_MARK + UTF8_MARK + "[General]\nwait_time=60\n", "General", "wait_time",
     DEFAULT},
    {"Utf8MarkWithinTheText", "[General]\n" + UTF8_MARK + "wait_time=60\n", "General", "wait_time",
     DEFAULT},
    {"Utf8MarkWithinTheTextIsPartOfTheKey", "[General]\n" + UTF8_MARK + "wait_time=60\n", "General",
     "\xEF\xBB\xBFwait_time", "60"},
    {"HalfAMarkIsText", "\xEF\xBB[G]\nn=1\n", "G", "n", DEFAULT},
    {"HalfAMarkOnALineOfItsOwn", "\xEF\xBB\n[G]\nn=1\n", "G", "n", "1"},
    // UTF-8 text comes back in the code page; what it lacks is '?'.
    {"Utf8LetterInTheCodePage", UTF8_MARK + "[General]\nname=K\xC3\xA9strel\n", "General", "name",
     "K\xE9strel"},
    {"Utf8SectionNamedInTheCodePage", UTF8_MARK + "[K\xC3\xA9strel]\nn=1\n", "K\xE9strel", "n",
     "1"},
    {"Utf8SectionNamedInUtf8", UTF8_MARK + "[K\xC3\xA9strel]\nn=1\n", "K\xC3\xA9strel", "n",
     DEFAULT},
    Utf8_Value("Utf8EuroSign", "\xE2\x82\xAC", "\x80"),
    Utf8_Value("Utf8UndefinedByteOfTheCodePage", "\xC2\x81", "\x81"),
    Utf8_Value("Utf8ControlU0080", "\xC2\x80", "?"),
    Utf8_Value("Utf8LetterOutsideTheCodePage", "\xD0\x96x", "?x"),
    Utf8_Value("Utf8BeyondSixteenBits", "\xF0\x9F\x98\x80", "??"),
    Utf8_Value("Utf8ReplacementCharacter", "\xEF\xBF\xBD", "?"),
    // Ill-formed UTF-8: one '?' for a lead byte and the continuations taken
    // before the fault showed.
    Utf8_Value("Utf8LoneLeadByte", "\xE9s", "?s"),
    Utf8_Value("Utf8LeadByteAtTheLineEnd", "\xC3", "?"),
    Utf8_Value("Utf8CutSequence", "\xE2\x82x", "?x"),
    Utf8_Value("Utf8CutFourByteSequence", "\xF0\x9F\x98x", "?x"),
    Utf8_Value("Utf8LoneContinuations", "\x80\x80", "??"),
    Utf8_Value("Utf8BytesNeverUsed", "\xFF\xFE", "??"),
    Utf8_Value("Utf8TwoByteOverlong", "\xC0\xAF", "??"),
    Utf8_Value("Utf8ThreeByteOverlong", "\xE0\x80\x80", "??"),
    Utf8_Value("Utf8Surrogate", "\xED\xA0\x80", "??"),
    Utf8_Value("Utf8BeyondU10FFFF", "\xF4\x90\x80\x80", "???"),
    Utf8_Value("Utf8FiveByteForm", "\xF8\x88\x80\x80\x80", "?????"),
    Utf8_Value("Utf8BadContinuation", "\xE2\x28\xA1", "?(?"),
    {"Utf8CutSequenceBeforeTheLineEnd", UTF8_MARK + "[G]\nn=<\xE2\x82\nm=2\n", "G", "m", "2"},
    // Without a mark the bytes are the code page's, and come back as they are.
    {"NoMarkUtf8BytesStay", "[General]\nname=K\xC3\xA9strel\n", "General", "name",
     "K\xC3\xA9strel"},
    {"NoMarkCodePageBytesStay", "[General]\nname=\x80\x81\x8D\x9F\xE9\n", "General", "name",
     "\x80\x81\x8D\x9F\xE9"},
    // CR ends a line as LF does, and a CR LF, LF CR or CR CR LF end one line
    // each with empty lines between.
    {"CrAlone", "[General]\rwait_time=60\rscore=5\r", "General", "wait_time", "60"},
    {"CrAloneLastLine", "[General]\rwait_time=60\rscore=5", "General", "score", "5"},
    {"CrCrLf", "[General]\r\r\nwait_time=60\r\r\n", "General", "wait_time", "60"},
    {"LfCr", "[General]\n\rwait_time=60\n\r", "General", "wait_time", "60"},
    {"CrInAValueCutsIt", "[General]\nwait_time=6\r0\n", "General", "wait_time", "6"},
    {"CrInAValueStartsALine", "[General]\nnote=a\rwait_time=7\n", "General", "wait_time", "7"},
    {"CrInAKeyCutsIt", "[General]\nwa\rit_time=7\n", "General", "wait_time", DEFAULT},
    {"CrInAKeyStartsALine", "[General]\nwa\rit_time=7\n", "General", "it_time", "7"},
    {"CrInAHeaderBreaksIt", "[Gen\real]\nk=7\n", "Gen", "k", DEFAULT},
    {"CrInQuotes", "[General]\nv=\"a\rb\"\n", "General", "v", "\"a"},
    // 0x1A, the end-of-file mark, is a blank like space and tab.
    {"EndOfFileMarkAroundKeyAndValue",
     "[G]\n\x1Ak\x1A=\x1A"
     "5\x1A\n",
     "G", "k", "5"},
    {"EndOfFileMarkAroundASectionName", "[\x1AG\x1A]\nk=5\n", "G", "k", "5"},
    {"EndOfFileMarkAroundQuotes", "[G]\nk=\x1A\"5\"\x1A\n", "G", "k", "5"},
    {"EndOfFileMarkAroundTheAskedSection", "[General]\nwait_time=60\n", "\x1AGeneral\x1A",
     "wait_time", "60"},
    {"EndOfFileMarkAloneAsTheAskedSection", "top=above\n[General]\nwait_time=60\n", "\x1A", "top",
     "above"},
    {"VerticalTabAndFormFeed", "[General]\n\v\fwait_time\v\f=\v\f60\v\f\n", "General", "wait_time",
     "60"},
    // UTF-16 after its mark, either byte order.
    {"Utf16LittleEndian", Utf16(UTF16_BODY), "General", "wait_time", "60"},
    {"Utf16LittleEndianText", Utf16(UTF16_BODY), "General", "page", "Kestrel page"},
    {"Utf16LittleEndianMap", Utf16(UTF16_BODY), "Glasswater", "wait_time", "30"},
    {"Utf16BigEndian", Utf16(UTF16_BODY, true), "General", "wait_time", "60"},
    {"Utf16SectionInOtherCase", Utf16(u"[glass]\nN=1\n"), "GLASS", "n", "1"},
    {"Utf16OddLastByte", Utf16(UTF16_BODY) + "x", "Glasswater", "wait_time", "30"},
    {"Utf16WithoutMark", Utf16(UTF16_BODY).substr(2), "General", "wait_time", DEFAULT},
    {"Utf16MarkTwice", Utf16(u"\uFEFF[G]\nn=1\n"), "G", "n", DEFAULT},
    {"Utf32Mark",
     std::string("\xFF\xFE\0\0[\0\0\0G\0\0\0]\0\0\0\n\0\0\0n\0\0\0=\0\0\0"
                 "1\0\0\0\n\0\0\0",
                 36),
     "G", "n", DEFAULT},
    {"Utf16LetterInTheCodePage", Utf16(u"[G]\nn=K\u00E9s\n"), "G", "n", "K\xE9s"},
    {"Utf16EuroSign", Utf16(u"[G]\nn=K\u20ACs\n"), "G", "n", "K\x80s"},
    {"Utf16LetterOutsideTheCodePage", Utf16(u"[G]\nn=K\u0416s\n"), "G", "n", "K?s"},
    {"Utf16SurrogatePair", Utf16(u"[G]\nn=a\U0001F600b\n"), "G", "n", "a??b"},
    {"Utf16FullWidthEqualsSignIsNoEqualsSign",
     Utf16(u"[G]\nk\uFF1D"
           u"5\n"),
     "G", "k", DEFAULT},
    {"Utf16NulEndsTheLine", Utf16(std::u16string(u"[G]\nn=a\0b\nm=2\n", 14)), "G", "n", "a"},
    {"Utf16NulKeepsTheNextLine", Utf16(std::u16string(u"[G]\nn=a\0b\nm=2\n", 14)), "G", "m", "2"},
    {"Utf16CrAlone", Utf16(u"[G]\rn=1\rm=2\r"), "G", "m", "2"},
    {"Utf16CrInAValue", Utf16(u"[G]\nn=1\r2\n"), "G", "n", "1"},
    {"Utf16LongValue", Utf16(u"[G]\nn=" + std::u16string(600, u'x') + u"\n"), "G", "n",
     std::string(499, 'x')},
};

class SystemIniEncodings : public testing::TestWithParam<EncodingCase> {
 protected:
  SystemIniEncodings() : fixture_(4) {}
  SettingsFixture fixture_;
};

TEST_P(SystemIniEncodings, ReadAsTheSystemReadsThem) {
  const EncodingCase& c = GetParam();
  scratch_fixture::Write_Binary("encoded.ini", c.file);
  std::vector<char> buffer(500 + 8, '#');
  fixture_.In().Read_Ini_Text("./encoded.ini", c.section, c.key, DEFAULT.c_str(), buffer.data(),
                              500);
  for (size_t at = 500; at < buffer.size(); ++at) EXPECT_EQ(buffer[at], '#') << "past the buffer";
  EXPECT_EQ(std::string(buffer.data()), c.expected);
  scratch_fixture::fs::remove("encoded.ini");
  fixture_.Probe().Unload_And_Check();
}

INSTANTIATE_TEST_SUITE_P(Files, SystemIniEncodings, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<EncodingCase>& info) {
                           return std::string(info.param.label);
                         });

// The whole settings through the system reader: a file saved with a mark and
// CR line ends, or as UTF-16, sets what it says on both builds.
struct SavedFileCase {
  const char* label;
  std::string file;
};

void PrintTo(const SavedFileCase& c, std::ostream* out) { *out << c.label; }

class SettingsFromSavedFiles : public testing::TestWithParam<SavedFileCase> {};

TEST_P(SettingsFromSavedFiles, SetWhatTheySay) {
  SettingsFixture fixture(4);
  SettingsFixture::Write_Settings(GetParam().file);
  EXPECT_EQ(fixture.Load_Once(), (Values{60, 5, false, true, true, "K\xE9strel, move"}));
  fixture.Probe().Unload_And_Check();
}

constexpr const char* SAVED =
    "[General]\rwait_time=60\rscore_threshold=5\rpm_marked_player_string=K\xC3\xA9strel, move\r"
    "[Glasswater]\rpm_afk_marked_player=false\r";

INSTANTIATE_TEST_SUITE_P(
    Editors, SettingsFromSavedFiles,
    testing::Values(SavedFileCase{"Utf8MarkAndCrLineEnds", UTF8_MARK + SAVED},
                    SavedFileCase{"Utf16", Utf16(u"[General]\r\nwait_time=60\r\nscore_threshold=5"
                                                 u"\r\npm_marked_player_string=K\u00E9strel, move"
                                                 u"\r\n[Glasswater]\r\npm_afk_marked_player=false"
                                                 u"\r\n")}),
    [](const testing::TestParamInfo<SavedFileCase>& info) {
      return std::string(info.param.label);
    });

}  // namespace
