// The start-up's status line in the game log under "_GENERAL", right after
// the settings load: its text in build 0, build 4, with no settings file, with
// no settings object, and at its longest; written only with the host's
// write_general_log flag. And the line for a refused command table, which
// needs the host's configuration record to be written at all.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/host_records.h"
#include "settings/setting_rules.h"
#include "simhost/host.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/status_line_fixture.h"

namespace {

namespace fs = std::filesystem;
using simhost::StandIn;

constexpr const char* NOTICE = "_GENERAL New settings detected and loaded from stillmark.ini!";
constexpr const char* SETTINGS =
    "[General]\nwait_time=20\nscore_threshold=3\npm_afk_marked_player=false\n"
    "no_pointscheck_dead_pp=false\npm_marked_player_string=please move\n"
    "[Dunmoor]\nwait_time=45\n";
using status_line_fixture::No_Settings_Line;
using status_line_fixture::Status_Line;

// What build 4 leaves out: every binding a settings object can do without.
constexpr const char* BUILD_4_LEFT_OUT =
    "Host_Console_Input, Find_Player_Record, Read_Player_Score, Read_Player_Team, Get_Game_Data, "
    "Team_Base_Of, Find_Base_Building, Load_Host_Ini, Release_Host_Ini, Get_Ini_Int, "
    "Get_Ini_Bool, Get_Ini_String";

// The values SETTINGS gives on Dunmoor; every other key shows its default.
const std::map<std::string, std::string> SETTINGS_VALUES{
    {"wait_time", "45"},
    {"score_threshold", "3"},
    {"pm_afk_marked_player", "false"},
    {"no_pointscheck_dead_pp", "false"},
    {"pm_marked_player_string", "please move"}};

struct StatusCase {
  const char* label;
  int build;
  bool settings_file;
  std::vector<std::string> game_log;
};

const StatusCase CASES[] = {
    {"build 0",
     0,
     true,
     {NOTICE, Status_Line({.map_section = "Dunmoor", .values = SETTINGS_VALUES})}},
    {"build 1",
     1,
     true,
     {NOTICE, Status_Line({.build = 1, .map_section = "Dunmoor", .values = SETTINGS_VALUES})}},
    {"build 4",
     4,
     true,
     {NOTICE,
      Status_Line({.build = 4,
                   .left_out = BUILD_4_LEFT_OUT,
                   .source = "the system INI reader",
                   .map_section = "Dunmoor",
                   .values = SETTINGS_VALUES}),
      // What the settings ask for that build 4 cannot give.
      "_GENERAL Stillmark 1.0: the score threshold needs Find_Player_Record and "
      "Read_Player_Score, left out in this host build; a row in stillmark_addresses.ini can "
      "give them",
      "_GENERAL Stillmark 1.0: the dead-building rules need Team_Base_Of and Find_Base_Building, "
      "left out in this host build; a row in stillmark_addresses.ini can give them"}},
    {"no settings file",
     0,
     false,
     {"_GENERAL stillmark.ini was not found in the working directory; the defaults are in use",
      // The defaults check every second and page no text: both said.
      "_GENERAL wait_time is not set: 1 second is used",
      "_GENERAL pm_marked_player_string is not set: no page is sent",
      Status_Line({.source = "defaults", .map_section = ""})}},
    // No memory: no settings, no detector; the line still goes out (the log
    // writer needs none of the host's memory).
    {"no build", HOST_BUILD_NONE, true, {No_Settings_Line(HOST_BUILD_NONE, "all")}},
};

class StatusLine : public testing::TestWithParam<StatusCase> {
 protected:
  static simhost::HostOptions Options(int build, const std::string& map = "Dunmoor") {
    simhost::HostOptions options;
    options.image = simhost::Layout_For_Build(build);
    options.map_name = map;
    return options;
  }

  // The records handed over with the log flags set, then the command table.
  static bool Start(simhost::Host& host, uint8_t write_general_log = 1) {
    host.Records().Set_Log_Flags(write_general_log, 0);
    host.Records().Set_Log_Prefix("game");
    return host.Start();
  }

  static std::vector<std::string> Game_Log() {
    const std::string name = "game_" + log_file_fixture::Today_Text() + ".txt";
    if (!fs::exists(name)) return {};
    return log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(name));
  }

  static void Expect_Clean() {
    EXPECT_EQ(StandIn().heap.Leak_Report(), "");
    EXPECT_TRUE(StandIn().heap.Errors().empty());
    EXPECT_TRUE(StandIn().call_log.Unexpected_Calls().empty());
  }

  scratch_fixture::ScratchDirectory scratch_;
};

TEST_P(StatusLine, SaysWhatTheStartUpFound) {
  const StatusCase& c = GetParam();
  if (c.settings_file) scratch_fixture::Write_Binary("stillmark.ini", SETTINGS);
  fs::create_directory("data");
  {
    simhost::Host host(Options(c.build));
    EXPECT_TRUE(Start(host));
    EXPECT_EQ(Game_Log(), c.game_log);
    host.Unload();
  }
  Expect_Clean();
}

INSTANTIATE_TEST_SUITE_P(Builds, StatusLine, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<StatusCase>& info) {
                           std::string name = info.param.label;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

using StatusLineTest = StatusLine;

TEST_F(StatusLineTest, NoSettingsObjectIsSaid) {
  scratch_fixture::Write_Binary("stillmark.ini", SETTINGS);
  fs::create_directory("data");
  {
    simhost::Host host(Options(0));
    host.Records().Set_Log_Flags(1, 0);
    host.Records().Set_Log_Prefix("game");
    host.Plugin_Load();
    host.Check_Version();
    host.Set_Destroy_Callback();
    // The settings object is the start-up's first block.
    StandIn().heap.Fail_Allocation(1);
    EXPECT_TRUE(host.Set_Commands());
    StandIn().heap.Fail_Allocation(0);
    EXPECT_EQ(Game_Log(), std::vector<std::string>{No_Settings_Line()});
    host.Unload();
  }
  Expect_Clean();
}

// The longest page text and the longest map name: the whole line is
// there, within the game log's 2047 characters.
TEST_F(StatusLineTest, TheLongestLineIsWhole) {
  const std::string page(PAGE_TEXT_LIMIT, 'p');
  const std::string map(HOST_MAP_NAME_CAPACITY - 1, 'M');
  scratch_fixture::Write_Binary(
      "stillmark.ini",
      "[General]\nwait_time=1\npm_marked_player_string=" + page + "\n[" + map + "]\n");
  fs::create_directory("data");
  {
    simhost::Host host(Options(4, map));
    EXPECT_TRUE(Start(host));
    const std::vector<std::string> lines = Game_Log();
    ASSERT_GE(lines.size(), 2u);
    const std::string& status = lines[1];
    EXPECT_EQ(status, Status_Line({.build = 4,
                                   .left_out = BUILD_4_LEFT_OUT,
                                   .source = "the system INI reader",
                                   .map_section = map,
                                   .values = {{"pm_marked_player_string", page}}}));
    EXPECT_LT(status.size() + 11, 2047u);
    host.Unload();
  }
  Expect_Clean();
}

TEST_F(StatusLineTest, OnlyWithTheGeneralLogFlag) {
  scratch_fixture::Write_Binary("stillmark.ini", SETTINGS);
  fs::create_directory("data");
  {
    simhost::Host host(Options(0));
    EXPECT_TRUE(Start(host, 0));
    EXPECT_EQ(Game_Log(), std::vector<std::string>{});
    host.Unload();
  }
  Expect_Clean();
}

struct RefusedCase {
  uint32_t size;
  uint32_t version;
  const char* line;
};

TEST_F(StatusLineTest, ARefusedTableIsSaidOnce) {
  const RefusedCase cases[] = {
      {800, 174,
       "_GENERAL Stillmark 1.0: the command table was refused (size 800, version 174; expected "
       "816 and 174); the plug-in stays idle"},
      {816, 0,
       "_GENERAL Stillmark 1.0: the command table was refused (size 816, version 0; expected 816 "
       "and 174); the plug-in stays idle"},
      {4294967295u, 4294967295u,
       "_GENERAL Stillmark 1.0: the command table was refused (size 4294967295, version "
       "4294967295; expected 816 and 174); the plug-in stays idle"},
  };
  scratch_fixture::Write_Binary("stillmark.ini", SETTINGS);
  fs::create_directory("data");
  for (const RefusedCase& c : cases) {
    {
      simhost::HostOptions options = Options(0);
      options.table_size = c.size;
      options.table_version = c.version;
      simhost::Host host(options);
      EXPECT_FALSE(Start(host));
      EXPECT_EQ(Game_Log(), std::vector<std::string>{c.line});
      host.Unload();
    }
    Expect_Clean();
    fs::remove("game_" + log_file_fixture::Today_Text() + ".txt");
  }
}

// Without the configuration record there is no game log to write to.
TEST_F(StatusLineTest, ARefusedTableBeforeTheRecordsWritesNothing) {
  {
    simhost::HostOptions options = Options(0);
    options.table_size = 800;
    simhost::Host host(options);
    EXPECT_FALSE(host.Set_Commands());
    host.Unload();
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    ADD_FAILURE() << "written: " << entry.path().filename().string();
  }
  Expect_Clean();
}

}  // namespace
