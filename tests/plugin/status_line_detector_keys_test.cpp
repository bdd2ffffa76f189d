// The status line with the keys of the detector's rules: each value in
// effect after the six first keys (a refused value as the default it was
// taken as), and the line at its longest still whole within the game log's
// 2047 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/accessors.h"
#include "host/host_records.h"
#include "settings/setting_rules.h"
#include "simhost/host.h"
#include "simhost/stand_in_state.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/status_line_fixture.h"

namespace {

namespace fs = std::filesystem;

// The status line a start on this map with this settings file writes, in this build.
std::string Written_Status_Line(const std::string& settings, int build = 0,
                                const std::string& map = "Dunmoor") {
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary("stillmark.ini", settings);
  fs::create_directory("data");
  std::string status;
  {
    simhost::HostOptions options;
    options.image = simhost::Layout_For_Build(build);
    options.map_name = map;
    simhost::Host host(options);
    host.Records().Set_Log_Flags(1, 0);
    host.Records().Set_Log_Prefix("game");
    EXPECT_TRUE(host.Start());
    for (const std::string& line : log_file_fixture::Log_Lines(
             scratch_fixture::Read_Binary("game_" + log_file_fixture::Today_Text() + ".txt"))) {
      if (line.rfind("_GENERAL Stillmark 1.0: ", 0) == 0 &&
          line.find("; bindings left out: ") != std::string::npos) {
        status = line;
      }
    }
    clean_host_fixture::Unload_And_Expect_Clean(host);
  }
  return status;
}

using status_line_fixture::Status_Line;

TEST(StatusLineDetectorKeys, ShowsEveryValueInEffect) {
  EXPECT_EQ(Written_Status_Line("[General]\nreport_when=all\nmin_players=4\npage_after=2\n"
                                "action_after=3\naction_command=remove_idle %d now\n"
                                "exempt_players=Orrin, Sable\nreload_on_map_change=true\n"
                                "[Dunmoor]\npage_after=0\n"),
            Status_Line({.map_section = "Dunmoor",
                         .values = {{"report_when", "all"},
                                    {"min_players", "4"},
                                    {"page_after", "0"},
                                    {"action_after", "3"},
                                    {"action_command", "remove_idle %d now"},
                                    {"exempt_players", "Orrin, Sable"},
                                    {"reload_on_map_change", "true"}}}));
}

TEST(StatusLineDetectorKeys, ARefusedValueShowsAsTheDefaultTakenInstead) {
  EXPECT_EQ(Written_Status_Line("[General]\nreport_when=ALL\nmin_players=-4\npage_after=-1\n"
                                "action_after=-1\naction_command=remove_idle %s\n"),
            Status_Line({.map_section = "Dunmoor"}));
}

// Every text and number at its longest, a map name at its longest and every
// binding a settings object can do without left out (build 4): the line is
// whole. The page text and the action command are the longest the console
// takes for any player ID, shown whole; a long list of exempt players (read
// whole, however long) is cut after 200 characters with "..."; the idle signs after 32.
TEST(StatusLineDetectorKeys, TheLongestLineIsWhole) {
  const std::string page(PAGE_TEXT_LIMIT, 'p');
  const std::string command = "%d" + std::string(ACTION_COMMAND_LIMIT - 2, 'c');
  const std::string exempt = std::string(3 * SETTINGS_TEXT_LIMIT, 'e');
  const std::string map(HOST_MAP_NAME_CAPACITY - 1, 'M');
  // A list the plug-in takes, as long as a text can be.
  std::string signs = "facing";
  while (signs.size() + 7 <= static_cast<size_t>(SETTINGS_TEXT_LIMIT)) signs += ",facing";
  const std::string status = Written_Status_Line(
      "[General]\nwait_time=2147483647\nscore_threshold=-2147483648\n"
      "pm_afk_marked_player=false\nno_pointscheck_dead_pp=false\nno_pointscheck_dead_ref=false\n"
      "pm_marked_player_string=" +
          page +
          "\nreport_when=all\nmin_players=2147483647\n"
          "page_after=2147483647\naction_after=2147483647\naction_command=" +
          command + "\nexempt_players=" + exempt +
          "\nreload_on_map_change=false\nidle_signs=" + signs + "\n[" + map + "]\n",
      4, map);
  EXPECT_NE(status.find("map section " + map + ";"), std::string::npos) << status;
  EXPECT_NE(status.find("pm_marked_player_string=\"" + page + "\""), std::string::npos);
  EXPECT_NE(status.find(" action_command=\"" + command + "\" "), std::string::npos);
  EXPECT_NE(status.find(" exempt_players=\"" + exempt.substr(0, 200) + "...\" "),
            std::string::npos);
  EXPECT_EQ(status,
            Status_Line({.build = 4,
                         .left_out = "Host_Console_Input, Find_Player_Record, Read_Player_Score, "
                                     "Read_Player_Team, Get_Game_Data, Team_Base_Of, "
                                     "Find_Base_Building, Load_Host_Ini, Release_Host_Ini, "
                                     "Get_Ini_Int, Get_Ini_Bool, Get_Ini_String",
                         .source = "the system INI reader",
                         .map_section = map,
                         .values = {{"wait_time", "2147483647"},
                                    {"score_threshold", "-2147483648"},
                                    {"pm_afk_marked_player", "false"},
                                    {"no_pointscheck_dead_pp", "false"},
                                    {"no_pointscheck_dead_ref", "false"},
                                    {"pm_marked_player_string", page},
                                    {"report_when", "all"},
                                    {"min_players", "2147483647"},
                                    {"page_after", "2147483647"},
                                    {"action_after", "2147483647"},
                                    {"action_command", command},
                                    {"exempt_players", exempt},
                                    {"idle_signs", signs}}}));
  // "[hh:mm:ss] " and the line: within 2047.
  EXPECT_LE(status.size() + 11, 2047u) << status.size();
}

// A list of exactly 200 characters is shown whole, without "...".
TEST(StatusLineDetectorKeys, AListOfTwoHundredIsWhole) {
  const std::string exempt(200, 'e');
  EXPECT_NE(Written_Status_Line("[General]\nexempt_players=" + exempt + "\n")
                .find(" exempt_players=\"" + exempt + "\" "),
            std::string::npos);
}

}  // namespace
