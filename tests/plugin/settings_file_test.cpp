// The temporary copy in the data directory, the host INI calls in their order,
// and the one change notice per load.
#include <string>
#include <vector>

#include "settings/setting_rules.h"
#include "simhost/stand_in_state.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/settings_fixture.h"

namespace {

namespace fs = settings_fixture::fs;
using settings_fixture::COPY_PATH;
using settings_fixture::COULD_NOT_LOAD;
using settings_fixture::DEFAULTS;
using settings_fixture::NOT_FOUND;
using settings_fixture::NOTICE;
using settings_fixture::SettingsFixture;
using settings_fixture::Values;

// The INI calls in the call log, as "operation section key" (the file name for a load).
std::vector<std::string> Ini_Calls() {
  std::vector<std::string> calls;
  for (const simhost::HostCall& call : simhost::StandIn().call_log.Calls()) {
    // Matches the load, the release and the Get_Ini_ reads alike, and leaves out the host's other
    // operations.
    if (call.name.find("Ini") == std::string::npos) continue;
    std::string line = call.name;
    // At most two texts are kept. A string read logs its default as a third, which would otherwise
    // end up in the line.
    for (size_t i = 0; i < call.texts.size() && i < 2; ++i) line += " " + call.texts[i];
    calls.push_back(line);
  }
  return calls;
}

// The first call of that name whose leading texts are the given ones.
const simhost::HostCall* Find_Call(const std::string& name, const std::string& first_text,
                                   const std::string& second_text = "") {
  for (const simhost::HostCall& call : simhost::StandIn().call_log.Calls()) {
    if (call.name != name || call.texts.empty() || call.texts[0] != first_text) continue;
    // An empty second_text means that the caller does not care about it. Otherwise the call must
    // have a second text, and it must be equal.
    if (second_text.empty() || (call.texts.size() >= 2 && call.texts[1] == second_text)) {
      // Points into the log itself, so the result must not be used once the log has been cleared.
      return &call;
    }
  }
  return nullptr;
}

TEST(SettingsFile, ReadsEveryKeyFromGeneralThenTheMapThroughOneHandle) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings(
      "[General]\nwait_time=60\npm_marked_player_string=general page\n"
      "[Glasswater]\nno_pointscheck_dead_pp=no\n");
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  ASSERT_NE(settings, nullptr);
  // From here to the comparison of the call lists, the log must hold one load and one destruction
  // and nothing else.
  simhost::StandIn().call_log.Clear();
  fixture.In().Load_Idle_Settings(settings);
  EXPECT_EQ(fixture.Source_Of(settings), settings_fixture::HOST_INI);
  EXPECT_EQ(fixture.Map_Section_Of(settings), "Glasswater");
  // The bare name handed over is the temporary name, in a block of exactly its length.
  const simhost::HostCall* load = Find_Call("Load_Host_Ini", "TEMPstillmark.ini");
  ASSERT_NE(load, nullptr);
  // The first word of the load is the address of the name. Here sizeof counts the terminating
  // null, so the block must be 18 bytes: 17 characters and the null. This is looked up before the
  // settings are destroyed.
  EXPECT_EQ(simhost::StandIn().heap.Size_Of(
                reinterpret_cast<const void*>(static_cast<uintptr_t>(load->words.at(0)))),
            sizeof("TEMPstillmark.ini"));
  // Destroyed this early so that the release of the handle is in the log when the list is
  // compared.
  fixture.In().Destroy_Idle_Settings(settings);

  // The first six keys in the order the settings file has always been read,
  // then the newer keys in the table's order; each from "General", then from
  // the map's section.
  std::vector<std::string> expected{
      "Load_Host_Ini TEMPstillmark.ini",
      "Get_Ini_Int General wait_time",
      "Get_Ini_Int Glasswater wait_time",
      "Get_Ini_Int General score_threshold",
      "Get_Ini_Int Glasswater score_threshold",
      "Get_Ini_Bool General pm_afk_marked_player",
      "Get_Ini_Bool Glasswater pm_afk_marked_player",
      "Get_Ini_Bool General no_pointscheck_dead_pp",
      "Get_Ini_Bool Glasswater no_pointscheck_dead_pp",
      "Get_Ini_Bool General no_pointscheck_dead_ref",
      "Get_Ini_Bool Glasswater no_pointscheck_dead_ref",
      "Get_Ini_String General pm_marked_player_string",
      "Get_Ini_String Glasswater pm_marked_player_string",
  };
  // The keys written out above. The loop below goes on from this index, so the first six entries
  // of SETTING_KEYS must be those same keys.
  constexpr size_t FIRST_KEYS = 6;
  for (size_t i = FIRST_KEYS; i < settings_fixture::KEY_COUNT; ++i) {
    const SettingKey& key = SETTING_KEYS[i];
    for (const char* section : {"General", "Glasswater"}) {
      // The operation follows from the key's type, so a key added to the table is expected here
      // without a change to this test.
      expected.push_back(std::string(settings_fixture::Host_Reader_Of(key.type)) + " " + section +
                         " " + key.name);
    }
  }
  // One release for the whole load, after the last read.
  expected.push_back("Release_Host_Ini");
  EXPECT_EQ(Ini_Calls(), expected);

  // Every read goes through the handle the load gave, in ECX.
  const auto& calls = simhost::StandIn().call_log.Calls();
  uint32_t handle = 0;
  for (const simhost::HostCall& call : calls) {
    // The load's words are the address of the name and then the handle it returned. The load
    // precedes the reads in the log, so the handle is known when they are checked.
    if (call.name == "Load_Host_Ini") handle = call.words.at(1);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    if (call.name.rfind("Get_Ini_", 0) == 0 || call.name == "Release_Host_Ini") {
      EXPECT_EQ(call.words.at(0), handle) << call.name;
    }
  }
  // If no load had been logged, handle would still be 0; this rules that out.
  EXPECT_NE(handle, 0u);

  // The general read gives the built-in default (for wait_time and the page
  // text a default no file can hold, so that a key no section sets is told
  // from one set to the default); the map read gets the general value.
  const auto* general_wait = Find_Call("Get_Ini_Int", "General", "wait_time");
  const auto* map_wait = Find_Call("Get_Ini_Int", "Glasswater", "wait_time");
  ASSERT_TRUE(general_wait && map_wait);
  // Word 3 of a read is the default passed to the host. As a signed number this one is the lowest
  // 32-bit int.
  EXPECT_EQ(general_wait->words.at(3), 0x80000000u);
  const auto* general_threshold = Find_Call("Get_Ini_Int", "General", "score_threshold");
  ASSERT_TRUE(general_threshold);
  EXPECT_EQ(general_threshold->words.at(3), 1u);
  // The general read found 60 and handed it on as the map read's default. As [Glasswater] has no
  // wait_time, 60 is what that read gives back.
  EXPECT_EQ(map_wait->words.at(3), 60u);
  const auto* general_flag = Find_Call("Get_Ini_Bool", "General", "no_pointscheck_dead_pp");
  ASSERT_TRUE(general_flag);
  // A bool takes a whole 32-bit word in the call but only its low byte counts, so the rest is
  // masked off.
  EXPECT_EQ(general_flag->words.at(3) & 0xFFu, 1u);
  const auto* general_page = Find_Call("Get_Ini_String", "General", "pm_marked_player_string");
  const auto* map_page = Find_Call("Get_Ini_String", "Glasswater", "pm_marked_player_string");
  ASSERT_TRUE(general_page && map_page);
  // This default begins with a line break, which a value on a single INI line cannot contain.
  EXPECT_EQ(general_page->texts.at(2), "\n\x01");
  EXPECT_EQ(map_page->texts.at(2), "general page");
  // Two buffers of SETTINGS_TEXT_BUFFER_SIZE bytes: the map read's default is the
  // general read's buffer.
  EXPECT_EQ(general_page->words.at(5), 500u);
  EXPECT_EQ(map_page->words.at(5), 500u);
  // For a string read, word 3 is the address of the default, word 4 that of the buffer to fill and
  // word 5 the buffer's size.
  EXPECT_EQ(map_page->words.at(3), general_page->words.at(4));
  // The buffers must differ, or the map read would write over the default it was given.
  EXPECT_NE(map_page->words.at(4), general_page->words.at(4));
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsFile, CopyInTheDataDirectoryWhileLoadedAndGoneAfterDestruction) {
  SettingsFixture fixture;
  const std::string content = "[General]\nwait_time=60\n";
  SettingsFixture::Write_Settings(content);
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(fs::exists(COPY_PATH)) << "construction touches no file";
  fixture.In().Load_Idle_Settings(settings);
  // The copy must match the source exactly; nothing is added or rewritten.
  EXPECT_EQ(scratch_fixture::Read_Binary(COPY_PATH), content);
  // The handle stays open after the reads, until the settings are destroyed or loaded again.
  EXPECT_EQ(simhost::StandIn().ini_files.Live_Count(), 1u);
  fixture.In().Destroy_Idle_Settings(settings);
  EXPECT_FALSE(fs::exists(COPY_PATH));
  // Destruction removes the temporary copy and leaves the server's own file in place.
  EXPECT_TRUE(fs::exists("stillmark.ini"));
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsFile, MissingFileGivesDefaultsWithoutTheHostAndRemovesAStaleCopy) {
  SettingsFixture fixture;
  // A copy left from before, with a value of its own: were it read, wait_time would come out as
  // 42.
  scratch_fixture::Write_Binary(COPY_PATH, "[General]\nwait_time=42\n");
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  ASSERT_NE(settings, nullptr);
  simhost::StandIn().call_log.Clear();
  fixture.In().Load_Idle_Settings(settings);
  EXPECT_EQ(fixture.Read(settings), DEFAULTS);
  EXPECT_EQ(fixture.Source_Of(settings), settings_fixture::DEFAULTS_SOURCE);
  EXPECT_EQ(fixture.Map_Section_Of(settings), "");
  EXPECT_FALSE(fs::exists(COPY_PATH));
  // Nothing to load: the host is neither asked to load nor read through anything.
  EXPECT_EQ(settings_fixture::Host_Ini_Call_Count(), 0u);
  fixture.In().Destroy_Idle_Settings(settings);
  // No handle was taken, so destruction has none to give back.
  EXPECT_EQ(simhost::StandIn().call_log.Count("Release_Host_Ini"), 0u);
  // No notice for values no file gave; one line naming the missing file.
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{NOT_FOUND});
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsFile, NoDataDirectoryGivesDefaultsAndNoCopy) {
  SettingsFixture fixture(0, "Glasswater", /*make_data_directory=*/false);
  SettingsFixture::Write_Settings("[General]\nwait_time=60\n");
  simhost::StandIn().call_log.Clear();
  // Load_Once returns only the values, so the source and the map section are collected through
  // this argument.
  SettingsFixture::Outcome outcome{};
  EXPECT_EQ(fixture.Load_Once(&outcome), DEFAULTS);
  EXPECT_EQ(outcome.source, settings_fixture::DEFAULTS_SOURCE);
  EXPECT_EQ(outcome.map_section, "");
  // The load does not create the missing directory.
  EXPECT_FALSE(fs::exists("data"));
  // No copy to load, so no handle and no read; nothing to release either.
  EXPECT_EQ(settings_fixture::Host_Ini_Read_Count(), 0u);
  EXPECT_EQ(simhost::StandIn().call_log.Count("Release_Host_Ini"), 0u);
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{COULD_NOT_LOAD});
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsFile, NoHandleFromTheHostGivesDefaultsAndNoReadThroughIt) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings("[General]\nwait_time=60\npm_marked_player_string=move\n");
  // The copy can be made as usual this time; it is the host that returns no handle for it.
  simhost::StandIn().ini_files.Fail_Loads();
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  ASSERT_NE(settings, nullptr);
  simhost::StandIn().call_log.Clear();
  fixture.In().Load_Idle_Settings(settings);
  // The host was asked for the copy and gave nothing.
  const simhost::HostCall* load = Find_Call("Load_Host_Ini", "TEMPstillmark.ini");
  ASSERT_NE(load, nullptr);
  // Word 1 is the returned handle, here null. The file's wait_time and page text must then not
  // reach the settings.
  EXPECT_EQ(load->words.at(1), 0u);
  EXPECT_EQ(settings_fixture::Host_Ini_Read_Count(), 0u);
  EXPECT_EQ(fixture.Read(settings), DEFAULTS);
  EXPECT_EQ(fixture.Source_Of(settings), settings_fixture::DEFAULTS_SOURCE);
  fixture.In().Destroy_Idle_Settings(settings);
  // Null is never handed back.
  EXPECT_EQ(simhost::StandIn().call_log.Count("Release_Host_Ini"), 0u);
  // The copy is cleaned up even though the host never opened it.
  EXPECT_FALSE(fs::exists(COPY_PATH));
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{COULD_NOT_LOAD});
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsFile, ReloadAfterTheFileWentReleasesTheOldHandleAndGivesDefaults) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings("[General]\nwait_time=60\npm_afk_marked_player=no\n");
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  ASSERT_NE(settings, nullptr);
  fixture.In().Load_Idle_Settings(settings);
  EXPECT_EQ(fixture.Source_Of(settings), settings_fixture::HOST_INI);
  EXPECT_EQ(fixture.Map_Section_Of(settings), "Glasswater");
  // Only the source goes. The settings still hold the handle and the values of the first load.
  fs::remove("stillmark.ini");
  // Drops the first load's notice, so that the lines compared below are those of the reload.
  SettingsFixture::Remove_Game_Log();

  simhost::StandIn().call_log.Clear();
  fixture.In().Load_Idle_Settings(settings);
  // The old handle is released, but with no file to copy the host is not asked for a new one.
  EXPECT_EQ(Ini_Calls(), std::vector<std::string>{"Release_Host_Ini"});
  EXPECT_EQ(simhost::StandIn().ini_files.Live_Count(), 0u);
  // The first load's 60 and "no" must not survive: a failed reload goes back to the defaults and
  // does not keep the last good values.
  EXPECT_EQ(fixture.Read(settings), DEFAULTS);
  EXPECT_EQ(fixture.Source_Of(settings), settings_fixture::DEFAULTS_SOURCE);
  EXPECT_EQ(fixture.Map_Section_Of(settings), "");
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{NOT_FOUND});
  fixture.In().Destroy_Idle_Settings(settings);
  // Still the one release made by the reload. Destruction must not release the same handle again.
  EXPECT_EQ(simhost::StandIn().call_log.Count("Release_Host_Ini"), 1u);
  fixture.Probe().Unload_And_Check();
}

// The lines about the defaults reach the game log as the notice does: only
// with write_general_log set, and echoed with echo_general_log.
struct DefaultsLineCase {
  // Used as the test's name, so it may hold only letters, digits and underscores.
  const char* label;
  // Whether stillmark.ini is written. A file without a data directory is the case of one that is
  // found but cannot be loaded.
  bool file;
  bool data_directory;
  uint8_t write_flag;
  uint8_t echo_flag;
  const char* line;  // without its header; null when nothing is written
  // All that the load prints to stdout, line ends included. Empty when nothing is echoed, and not
  // null, since it is compared with a string.
  const char* echo;
};

class SettingsDefaultsLine : public testing::TestWithParam<DefaultsLineCase> {};

TEST_P(SettingsDefaultsLine, ObeysTheHostsLogFlags) {
  const DefaultsLineCase& c = GetParam();
  SettingsFixture fixture(0, "Glasswater", c.data_directory);
  // Set before the load, because the lines are written while it runs.
  fixture.Probe().Host().Records().Set_Log_Flags(c.write_flag, c.echo_flag);
  if (c.file) SettingsFixture::Write_Settings("[General]\nwait_time=60\n");
  testing::internal::CaptureStdout();
  // The defaults are expected in the cases with a file too: its wait_time=60 is not used when the
  // copy cannot be made.
  EXPECT_EQ(fixture.Load_Once(), DEFAULTS);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), c.echo);
  std::vector<std::string> expected;
  // A null line leaves the list empty, so the log must then hold nothing at all.
  if (c.line != nullptr) expected.push_back(std::string("_GENERAL ") + c.line);
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), expected);
  fixture.Probe().Unload_And_Check();
}

// The defaults check every second and page no text: both lines follow.
#define NOT_SET_ECHO                         \
  "wait_time is not set: 1 second is used\n" \
  "pm_marked_player_string is not set: no page is sent\n"
// For the game log only. The echo texts below spell the sentence out again, because literals can
// be joined to each other and to the macro but not to a constant.
constexpr const char* NOT_FOUND_TEXT =
    "stillmark.ini was not found in the working directory; the defaults are in use";
constexpr const char* COULD_NOT_LOAD_TEXT =
    "stillmark.ini was found but could not be loaded; the defaults are in use";

// With the write flag 0 and the echo flag 1 nothing comes out on either side, so the echo depends
// on writing. The two lines about unset keys are expected on stdout alone: the log still has just
// one line in the echoed cases.
INSTANTIATE_TEST_SUITE_P(
    Flags, SettingsDefaultsLine,
    testing::Values(
        DefaultsLineCase{"missing_written", false, true, 1, 0, NOT_FOUND_TEXT, ""},
        DefaultsLineCase{"missing_echoed", false, true, 1, 1, NOT_FOUND_TEXT,
                         "stillmark.ini was not found in the working directory; the defaults are "
                         "in use\n" NOT_SET_ECHO},
        DefaultsLineCase{"missing_not_written", false, true, 0, 1, nullptr, ""},
        DefaultsLineCase{"unloadable_written", true, false, 1, 0, COULD_NOT_LOAD_TEXT, ""},
        DefaultsLineCase{"unloadable_echoed", true, false, 1, 1, COULD_NOT_LOAD_TEXT,
                         "stillmark.ini was found but could not be loaded; the defaults are in "
                         "use\n" NOT_SET_ECHO},
        DefaultsLineCase{"unloadable_not_written", true, false, 0, 1, nullptr, ""}),
    [](const testing::TestParamInfo<DefaultsLineCase>& info) { return info.param.label; });

TEST(SettingsFile, NoticeTextAndHeaderExactlyOnceForTheFirstLoad) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings(
      "[General]\nwait_time=60\nscore_threshold=4\npm_marked_player_string=wake up\n");
  fixture.Load_Once();
  // Three keys are given, but the notice is written once per load and not once per key.
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{NOTICE});
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsFile, NoticeEchoedWithTheHostsEchoFlag) {
  SettingsFixture fixture;
  fixture.Probe().Host().Records().Set_Log_Flags(1, 1);
  // Both wait_time and the page text are set, so the lines that report them as unset stay out of
  // the echo.
  SettingsFixture::Write_Settings("[General]\nwait_time=60\npm_marked_player_string=move\n");
  testing::internal::CaptureStdout();
  fixture.Load_Once();
  // The echo carries the bare text, without the "_GENERAL" header the log line has.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "New settings detected and loaded from stillmark.ini!\n");
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsFile, ReloadWritesNoNoticeWhenNothingChangedAndOneForThreeChanges) {
  SettingsFixture fixture;
  SettingsFixture::Write_Settings("[General]\nwait_time=60\n[Glasswater]\nscore_threshold=3\n");
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  ASSERT_NE(settings, nullptr);
  fixture.In().Load_Idle_Settings(settings);
  // The first load has to write its notice, or the silence of the second would prove nothing.
  ASSERT_EQ(SettingsFixture::Game_Log_Lines().size(), 1u);
  SettingsFixture::Remove_Game_Log();

  simhost::StandIn().call_log.Clear();
  fixture.In().Load_Idle_Settings(settings);
  EXPECT_TRUE(SettingsFixture::Game_Log_Lines().empty());
  // The old handle goes back before the new one is loaded; one stays live.
  const auto names = simhost::StandIn().call_log.Names();
  // Only the first two calls matter here. Loading before releasing would leave two handles open
  // for a while.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 2),
            (std::vector<std::string>{"Release_Host_Ini", "Load_Host_Ini"}));
  EXPECT_EQ(simhost::StandIn().ini_files.Live_Count(), 1u);

  // Changes wait_time from 60 to 90, switches pm_afk_marked_player off and sets a page text for
  // the map. The threshold stays 3. Three differences must still give one notice.
  SettingsFixture::Write_Settings(
      "[General]\nwait_time=90\npm_afk_marked_player=off\n"
      "[Glasswater]\nscore_threshold=3\npm_marked_player_string=Orrin, move\n");
  fixture.In().Load_Idle_Settings(settings);
  EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{NOTICE});
  // The six values follow the order in which the first keys are read; the members not listed take
  // their defaults. The comma is part of the page text and does not end it.
  EXPECT_EQ(fixture.Read(settings), (Values{90, 3, false, true, true, "Orrin, move"}));
  fixture.In().Destroy_Idle_Settings(settings);
  fixture.Probe().Unload_And_Check();
}

TEST(SettingsFile, NoticeNeedsTheHostsWriteFlag) {
  SettingsFixture fixture;
  // Echo is on, so an empty stdout shows that the echo flag does nothing by itself.
  fixture.Probe().Host().Records().Set_Log_Flags(0, 1);
  SettingsFixture::Write_Settings("[General]\nwait_time=60\n");
  testing::internal::CaptureStdout();
  fixture.Load_Once();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The settings did change here, so the missing line is due to the flag alone.
  EXPECT_TRUE(SettingsFixture::Game_Log_Lines().empty());
  fixture.Probe().Unload_And_Check();
}

}  // namespace
