// Host builds without the host's INI operations: the settings come from the
// system's INI reader (Windows' own reader under wine; the Linux build's
// stand-in for it), read in place in the working directory, with numbers and
// booleans read by the plug-in as the host's reads take them.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "settings/setting_rules.h"
#include "simhost/stand_in_state.h"
#include "tests/support/settings_fixture.h"

namespace {

namespace fs = settings_fixture::fs;
using settings_fixture::COPY_PATH;
using settings_fixture::DEFAULTS;
using settings_fixture::NOTICE;
using settings_fixture::SettingsFixture;
using settings_fixture::Values;

std::string Text_Of_Length(size_t length) {
  std::string text;
  while (text.size() < length) text += "Wren-" + std::to_string(text.size() % 10);
  text.resize(length);
  return text;
}

TEST(SettingsSystemReader, BuildWithoutIniOperationsReadsTheFileWithTheSystemReader) {
  SettingsFixture fixture(4);
  // The longest page text taken, and a list of names read whole.
  const std::string page = Text_Of_Length(PAGE_TEXT_LIMIT);
  const std::string names = Text_Of_Length(3 * SETTINGS_TEXT_LIMIT);
  SettingsFixture::Write_Settings(
      "[General]\r\nwait_time = 60 ; a minute\r\nscore_threshold=+4\r\n"
      "pm_afk_marked_player=Yes\r\nno_pointscheck_dead_pp=OFF\r\n"
      "no_pointscheck_dead_ref=maybe\r\npm_marked_player_string=" +
      page + "\r\nexempt_players=" + names +
      "\r\n"
      "[Glasswater]\r\nscore_threshold=7s\r\nno_pointscheck_dead_pp=1\r\n");
  // A stale copy from an earlier run goes, and no new one is made.
  scratch_fixture::Write_Binary(COPY_PATH, "[General]\nwait_time=42\n");
  simhost::StandIn().call_log.Clear();
  SettingsFixture::Outcome outcome{};
  Values expected{60, 7, true, true, true, page};
  expected.exempt_players = names;
  EXPECT_EQ(fixture.Load_Once(&outcome), expected);
  EXPECT_EQ(outcome.source, settings_fixture::SYSTEM_INI);
  EXPECT_EQ(outcome.map_section, "Glasswater");
  for (const char* operation : settings_fixture::INI_OPERATIONS) {
    EXPECT_EQ(simhost::StandIn().call_log.Count(operation), 0u) << operation;
  }
  EXPECT_FALSE(fs::exists(COPY_PATH));
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{NOTICE});
  fixture.Probe().Unload_And_Check();
}

// "General", then the map section over it, then the defaults: as with the
// host's reads. An empty map name reads no map section, not even the lines
// above the first section header.
struct SectionCase {
  const char* label;
  const char* map_name;
  const char* file;
  Values expected;
};

class SettingsSystemReaderSections : public testing::TestWithParam<SectionCase> {};

TEST_P(SettingsSystemReaderSections, GeneralThenTheMap) {
  SettingsFixture fixture(4, GetParam().map_name);
  SettingsFixture::Write_Settings(GetParam().file);
  SettingsFixture::Outcome outcome{};
  EXPECT_EQ(fixture.Load_Once(&outcome), GetParam().expected);
  // A name of blanks alone is no section, as the status line shows it.
  const std::string map = GetParam().map_name;
  EXPECT_EQ(outcome.map_section, map.find_first_not_of(" \t") == std::string::npos ? "" : map);
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{NOTICE});
  fixture.Probe().Unload_And_Check();
}

constexpr const char* TWO_SECTIONS =
    "[General]\nwait_time=60\nscore_threshold=5\npm_marked_player_string=general page\n"
    "[Glasswater]\nwait_time=30\npm_afk_marked_player=false\n"
    "pm_marked_player_string=map page\n";

INSTANTIATE_TEST_SUITE_P(
    Maps, SettingsSystemReaderSections,
    testing::Values(
        SectionCase{"own_map", "Glasswater", TWO_SECTIONS,
                    Values{30, 5, false, true, true, "map page"}},
        SectionCase{"other_map", "Dunmoor", TWO_SECTIONS,
                    Values{60, 5, true, true, true, "general page"}},
        SectionCase{"map_name_in_other_case", "GLASSWATER", TWO_SECTIONS,
                    Values{30, 5, false, true, true, "map page"}},
        SectionCase{"map_only", "Dunmoor", "[Dunmoor]\nscore_threshold=7\n",
                    Values{1, 7, true, true, true, "null"}},
        SectionCase{"empty_map_name", "",
                    "wait_time=45\npm_marked_player_string=above\n[General]\nscore_threshold=2\n",
                    Values{1, 2, true, true, true, "null"}},
        // Blanks alone are no map name: the lines above the first section stay unread.
        SectionCase{"blank_map_name", " \t",
                    "wait_time=45\npm_marked_player_string=above\n[General]\nscore_threshold=2\n",
                    Values{1, 2, true, true, true, "null"}},
        SectionCase{"empty_values", "Glasswater",
                    "[General]\nwait_time=60\npm_afk_marked_player=no\n"
                    "pm_marked_player_string=general page\n"
                    "[Glasswater]\nwait_time=\npm_afk_marked_player=\npm_marked_player_string=\n",
                    Values{60, 1, false, true, true, ""}}),
    [](const testing::TestParamInfo<SectionCase>& info) { return info.param.label; });

// Any one of the host's five INI operations left unbound sends every read to
// the system reader: the others are never called alone.
struct UnboundCase {
  const char* operation;
  void (*unbind)(HostBindings& bindings);
};

class SettingsOneUnboundOperation : public testing::TestWithParam<UnboundCase> {};

TEST_P(SettingsOneUnboundOperation, SendsEveryReadToTheSystemReader) {
  SettingsFixture fixture(0);
  GetParam().unbind(*fixture.In().bindings);
  SettingsFixture::Write_Settings(
      "[General]\nwait_time=60\n[Glasswater]\npm_marked_player_string=move\n");
  simhost::StandIn().call_log.Clear();
  SettingsFixture::Outcome outcome{};
  EXPECT_EQ(fixture.Load_Once(&outcome), (Values{60, 1, true, true, true, "move"}));
  EXPECT_EQ(outcome.source, settings_fixture::SYSTEM_INI);
  EXPECT_EQ(settings_fixture::Host_Ini_Call_Count(), 0u);
  EXPECT_FALSE(fs::exists(COPY_PATH));
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{NOTICE});
  fixture.Probe().Unload_And_Check();
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SettingsOneUnboundOperation,
    testing::Values(
        UnboundCase{"Load_Host_Ini", [](HostBindings& b) { b.Load_Host_Ini = nullptr; }},
        UnboundCase{"Release_Host_Ini", [](HostBindings& b) { b.Release_Host_Ini = nullptr; }},
        UnboundCase{"Get_Ini_Int", [](HostBindings& b) { b.Get_Ini_Int = nullptr; }},
        UnboundCase{"Get_Ini_Bool", [](HostBindings& b) { b.Get_Ini_Bool = nullptr; }},
        UnboundCase{"Get_Ini_String", [](HostBindings& b) { b.Get_Ini_String = nullptr; }}),
    [](const testing::TestParamInfo<UnboundCase>& info) { return info.param.operation; });

// No file: the defaults and the not-found line, as with the host's reads.
TEST(SettingsSystemReader, MissingFileGivesDefaultsAndTheNotFoundLine) {
  SettingsFixture fixture(4);
  SettingsFixture::Outcome outcome{};
  EXPECT_EQ(fixture.Load_Once(&outcome), DEFAULTS);
  EXPECT_EQ(outcome.source, settings_fixture::DEFAULTS_SOURCE);
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(),
            std::vector<std::string>{settings_fixture::NOT_FOUND});
  fixture.Probe().Unload_And_Check();
}

// The plug-in reads numbers and booleans exactly as the stand-in host's INI
// model does, so a value means the same through either reader.
TEST(SettingsIniValues, ReadAsTheHostReadsThem) {
  SettingsFixture fixture;
  const struct {
    const char* text;
    bool is_int;
    int32_t int_value;
    bool is_bool;
    bool bool_value;
  } cases[] = {
      {"30", true, 30, false, false},
      {"-7", true, -7, false, false},
      {"+4", true, 4, false, false},
      {"30s", true, 30, false, false},
      {"  12", true, 12, false, false},
      {"60 ; note", true, 60, false, false},
      {"0x10", true, 0, false, false},
      {"99999999999", true, INT32_MAX, false, false},
      {"-99999999999", true, INT32_MIN, false, false},
      {"2147483647", true, INT32_MAX, false, false},
      {"-2147483648", true, INT32_MIN, false, false},
      {"", false, 0, false, false},
      {"abc", false, 0, false, false},
      {"x5", false, 0, false, false},
      {"-", false, 0, false, false},
      {"1", true, 1, true, true},
      {"0", true, 0, true, false},
      {"true", false, 0, true, true},
      {"TRUE", false, 0, true, true},
      {"Yes", false, 0, true, true},
      {"on", false, 0, true, true},
      {"False", false, 0, true, false},
      {"NO", false, 0, true, false},
      {"Off", false, 0, true, false},
      {"maybe", false, 0, false, false},
      {"2", true, 2, false, false},
      {"true ", false, 0, false, false},
      {"yes!", false, 0, false, false},
      {"tru", false, 0, false, false},
      {"01", true, 1, false, false},
  };
  for (const auto& c : cases) {
    int32_t plugin_int = -99;
    int host_int = -99;
    EXPECT_EQ(fixture.In().Parse_Ini_Int(c.text, &plugin_int), c.is_int) << c.text;
    EXPECT_EQ(simhost::Parse_Host_Ini_Int(c.text, host_int), c.is_int) << c.text;
    EXPECT_EQ(plugin_int, c.is_int ? c.int_value : -99) << c.text;
    EXPECT_EQ(host_int, plugin_int) << c.text;

    // Starting from either value, so that an unread text shows as untouched.
    for (const bool before : {false, true}) {
      bool plugin_bool = before;
      bool host_bool = before;
      EXPECT_EQ(fixture.In().Parse_Ini_Bool(c.text, &plugin_bool), c.is_bool) << c.text;
      EXPECT_EQ(simhost::Parse_Host_Ini_Bool(c.text, host_bool), c.is_bool) << c.text;
      EXPECT_EQ(plugin_bool, c.is_bool ? c.bool_value : before) << c.text;
      EXPECT_EQ(host_bool, plugin_bool) << c.text;
    }
  }
  fixture.Probe().Unload_And_Check();
}

// The system reader's rules (platform.h), one case per rule, as Windows'
// reader applies them under wine and the Linux build's reader must.
class SystemIniFormat : public testing::TestWithParam<const char*> {
 protected:
  SystemIniFormat() : fixture_(4) {}

  std::string Read(const char* section, const char* key, const char* default_text = "<d>",
                   uint32_t size = SETTINGS_TEXT_BUFFER_SIZE) {
    std::vector<char> buffer(size + 8, '#');
    fixture_.In().Read_Ini_Text("./rules.ini", section, key, default_text, buffer.data(), size);
    for (uint32_t at = size; at < buffer.size(); ++at) {
      EXPECT_EQ(buffer[at], '#') << "written past the buffer: " << section << "/" << key;
    }
    return std::string(buffer.data());
  }

  SettingsFixture fixture_;
};

TEST_P(SystemIniFormat, ReadsTheFileAsTheSystemDoes) {
  const std::string newline = GetParam();
  const std::vector<std::string> lines = {
      "top=above",
      "[General]",
      "Wait_Time=60",
      "wait_time=61",
      "  spaced  =  some value  ",
      "\ttabbed\t=\ttab value\t",
      "dq=\"quoted\"",
      "sq='single'",
      "dqin= \" inner blanks \" ",
      "halfq=\"open",
      "both=\"a\" and \"b\"",
      "mixed=\"a'",
      "one=\"",
      "bare=\"\"",
      "noeq",
      "empty=",
      "note=60 ; note",
      "eqs=a=b=c",
      ";commented=1",
      "long=" + Text_Of_Length(600),
      "   [ Spaced Section ]  ",
      "k=1",
      "[Junk] trailing",
      "k=2",
      "[Unclosed",
      "after=7",
      "[general]",
      "later=9",
      "wait_time=99",
      "[A]B]",
      "k=3",
      "[Last]",
      "end=no newline",
  };
  std::string content;
  for (size_t i = 0; i < lines.size(); ++i) {
    content += lines[i];
    if (i + 1 < lines.size()) content += newline;
  }
  scratch_fixture::Write_Binary("rules.ini", content);

  const struct {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"General", "wait_time", "60"},  // the first line of a key
      {"GENERAL", "WAIT_TIME", "60"},
      {"General", "spaced", "some value"},
      {"General", "tabbed", "tab value"},
      {"General", "dq", "quoted"},
      {"General", "sq", "single"},
      {"General", "dqin", " inner blanks "},
      {"General", "halfq", "\"open"},
      {"General", "both", "a\" and \"b"},
      {"General", "mixed", "\"a'"},
      {"General", "one", "\""},
      {"General", "bare", ""},
      {"General", "noeq", "<d>"},
      {"General", "empty", ""},
      {"General", "note", "60 ; note"},
      {"General", "eqs", "a=b=c"},
      {"General", "commented", "<d>"},
      {"General", ";commented", "1"},  // a key like any other
      {"General", "later", "<d>"},     // only the first [General] counts
      {"General", "long", Text_Of_Length(SETTINGS_TEXT_LIMIT)},
      {"Spaced Section", "k", "1"},
      {"Junk", "k", "2"},
      {"Junk", "after", "7"},  // "[Unclosed" is no header
      {"Unclosed", "after", "<d>"},
      {"A]B", "k", "3"},
      {"A", "k", "<d>"},
      {"Last", "end", "no newline"},
      {"", "top", "above"},
      {"Nowhere", "k", "<d>"},
      {"General", "absent", "<d>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Read(c.section, c.key), c.expected) << c.section << "/" << c.key;

  // Cut within the size; the default's trailing spaces (not tabs) go.
  EXPECT_EQ(Read("General", "spaced", "<d>", 5), "some");
  EXPECT_EQ(Read("General", "absent", "defaults", 5), "defa");
  EXPECT_EQ(Read("General", "absent", "trail   "), "trail");
  EXPECT_EQ(Read("General", "absent", "  lead"), "  lead");
  EXPECT_EQ(Read("General", "absent", "tab\t"), "tab\t");
  EXPECT_EQ(Read("General", "spaced", "<d>", 1), "");
  fixture_.Probe().Unload_And_Check();
}

INSTANTIATE_TEST_SUITE_P(LineEnds, SystemIniFormat, testing::Values("\n", "\r\n"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::strlen(info.param) == 1 ? "lf" : "crlf";
                         });

// A NUL byte inside a line ends that line's text, never the next line's.
TEST(SystemIniFile, ANulByteInALineKeepsTheNextLine) {
  SettingsFixture fixture(4);
  scratch_fixture::Write_Binary("rules.ini",
                                std::string("[General]\nnote=a\0b\nwait_time=7\n", 31));
  char buffer[16];
  fixture.In().Read_Ini_Text("./rules.ini", "General", "wait_time", "", buffer, sizeof(buffer));
  EXPECT_STREQ(buffer, "7");
  fixture.In().Read_Ini_Text("./rules.ini", "General", "note", "", buffer, sizeof(buffer));
  EXPECT_STREQ(buffer, "a");
  scratch_fixture::fs::remove("rules.ini");
  fixture.Probe().Unload_And_Check();
}

TEST(SystemIniFile, MissingFileGivesTheDefault) {
  SettingsFixture fixture(4);
  char buffer[16];
  fixture.In().Read_Ini_Text("./rules.ini", "General", "wait_time", "dflt", buffer, sizeof(buffer));
  EXPECT_STREQ(buffer, "dflt");
  fixture.Probe().Unload_And_Check();
}

}  // namespace
