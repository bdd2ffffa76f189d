// stillmark-host --summary reading single log lines back: the stamp, the
// server log's report and action lines (a name may hold anything, a whole
// forged report included), the game log's status, map and idle lines, and
// the dates of daily log names. A line either reads exactly or is refused.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/status_line_fixture.h"
#include "tools/stillmark-host/summary/day_log.h"
#include "tools/stillmark-host/summary/log_line.h"

namespace {

using namespace stillmark_host::summary;

// The leading space lets a test append this straight after a name and its "'s". It holds no shots
// piece, so a report built from it has to give NO_COUNT for shots.
const std::string FULL =
    " position(count: 3, near Refinery) score(120, count: 3) facing(count: 3) hasn't changed.";

// One message and what reading it must give. The name and the four counts are compared only when
// reads is true, so the zeros in refused rows are not expectations. A piece absent from a readable
// message is written as NO_COUNT, which keeps "not said" apart from a count of 0.
struct ReportCase {
  std::string message;
  bool reads;
  std::string name;
  int32_t position, score, facing, shots;
};

// Each row goes through Read_Server_Message by itself. Together the rows pin the grammar: pieces
// come in a fixed order, each at most once, shots need another piece beside them, and the prefix
// is matched by case. An empty name still reads, while a report with no pieces does not.
TEST(SummaryLine, ReportLines) {
  const ReportCase cases[] = {
      {"[AFK] Player1's" + FULL, true, "Player1", 3, 3, 3, NO_COUNT},
      {"[AFK] Kestrel's position(count: 1) score(0, count: 1) facing(count: 1) shots fired with "
       "infantry(count: 1) hasn't changed.",
       true, "Kestrel", 1, 1, 1, 1},
      {"[AFK] Sable's facing(count: 12) shots fired with infantry(count: 4) hasn't changed.", true,
       "Sable", NO_COUNT, NO_COUNT, 12, 4},
      {"[AFK] Wren's score(-0, count: 2) hasn't changed.", true, "Wren", NO_COUNT, 2, NO_COUNT,
       NO_COUNT},
      // The name ends at the last "'s" after which the pieces read.
      {"[AFK] Kestrel?[AFK] Orrin's position(count: 9) hasn't changed.'s position(count: 1) "
       "hasn't changed.",
       true, "Kestrel?[AFK] Orrin's position(count: 9) hasn't changed.", 1, NO_COUNT, NO_COUNT,
       NO_COUNT},
      {"[AFK] Orrin's's position(count: 2) hasn't changed.", true, "Orrin's", 2, NO_COUNT, NO_COUNT,
       NO_COUNT},
      {"[AFK] 's facing(count: 1) hasn't changed.", true, "", NO_COUNT, NO_COUNT, 1, NO_COUNT},
      {"[AFK] player 7's position(count: 2) hasn't changed.", true, "player 7", 2, NO_COUNT,
       NO_COUNT, NO_COUNT},
      // Cut within the buffer: no end.
      {"[AFK] Sir-Orrin-of-the-Long-Name-Orrin-of-the-Lo", false, "", 0, 0, 0, 0},
      // Pieces out of order, twice, shots alone, a count that is no count.
      {"[AFK] A's facing(count: 1) position(count: 1) hasn't changed.", false, "", 0, 0, 0, 0},
      {"[AFK] A's position(count: 1) position(count: 2) hasn't changed.", false, "", 0, 0, 0, 0},
      {"[AFK] A's shots fired with infantry(count: 1) hasn't changed.", false, "", 0, 0, 0, 0},
      {"[AFK] A's position(count: x) hasn't changed.", false, "", 0, 0, 0, 0},
      {"[AFK] A's position(count: 99999999999) hasn't changed.", false, "", 0, 0, 0, 0},
      {"[AFK] A's position(count: 1, near ) hasn't changed.", false, "", 0, 0, 0, 0},
      {"[AFK] A position(count: 1) hasn't changed.", false, "", 0, 0, 0, 0},
      {"[AFK] A's hasn't changed.", false, "", 0, 0, 0, 0},
      {"[afk] A's position(count: 1) hasn't changed.", false, "", 0, 0, 0, 0},
      {"", false, "", 0, 0, 0, 0},
  };
  for (const ReportCase& c : cases) {
    // Fresh objects for each row, so a field the reader forgot to set cannot pass on a value left
    // by the row before.
    ReportLine report;
    ActionLine action;
    std::string why;
    // One reader serves both kinds of server line and tells by its return value which of the two
    // outputs to look at, so both are handed in.
    const ServerLineKind kind = Read_Server_Message(c.message, report, action, why);
    if (!c.reads) {
      EXPECT_EQ(kind, ServerLineKind::UNREADABLE) << c.message;
      // A refusal has to carry its reason. What the reader leaves in report after a refusal is not
      // pinned by this test.
      EXPECT_FALSE(why.empty()) << c.message;
      continue;
    }
    // An ASSERT, because the fields below mean nothing unless the line read as a report. On
    // failure the reader's own reason is printed beside the message.
    ASSERT_EQ(kind, ServerLineKind::REPORT) << c.message << ": " << why;
    EXPECT_EQ(report.name, c.name) << c.message;
    // Sable's line has only facing(count: 12) and the shots piece, so here position and score must
    // be NO_COUNT while facing is 12 and shots 4.
    EXPECT_EQ(report.position, c.position) << c.message;
    // The count inside the score piece, not the score itself: "score(120, count: 3)" gives 3, and
    // "score(-0, count: 2)" gives 2.
    EXPECT_EQ(report.score, c.score) << c.message;
    EXPECT_EQ(report.facing, c.facing) << c.message;
    EXPECT_EQ(report.shots, c.shots) << c.message;
  }
}

// Beside the counts, the reader keeps two pieces of text as they stood in the line. The counts of
// this same message are checked in ReportLines.
TEST(SummaryLine, ReportPiecesKeepTheirTexts) {
  ReportLine report;
  ActionLine action;
  std::string why;
  ASSERT_EQ(Read_Server_Message("[AFK] Player1's" + FULL, report, action, why),
            ServerLineKind::REPORT);
  // The text keeps its leading comma and space, so it can follow the count again unchanged.
  // Trimming it in the reader would break this comparison.
  EXPECT_EQ(report.near_building, ", near Refinery");
  // The score is compared as text, not as a number. A form such as the "-0" in Wren's line above
  // would lose its sign if it went through an integer.
  EXPECT_EQ(report.score_value, "120");
}

// One action message and the parts it must split into. As with ReportCase, the parts count only
// when reads is true.
struct ActionCase {
  const char* message;
  bool reads;
  const char* name;
  int32_t id;
  int32_t reports;
  const char* command;
};

// The rows pin the wording as well as the parts: "1 report" reads but "1 reports" is refused, and
// a player number that is no number refuses the whole line.
TEST(SummaryLine, ActionLines) {
  const ActionCase cases[] = {
      {"Stillmark ran the action for Kestrel (player 7) after 3 reports in a row: remove_idle 7",
       true, "Kestrel", 7, 3, "remove_idle 7"},
      {"Stillmark ran the action for Orrin (player 2) after 1 report in a row: kick 2", true,
       "Orrin", 2, 1, "kick 2"},
      {"Stillmark ran the action for player 4 after 2 reports in a row: kick 4", true, "player 4",
       4, 2, "kick 4"},
      // A name holding the pattern: the last split that reads ends it.
      {"Stillmark ran the action for A (player 1) after 2 reports in a row: x (player 5) after 3 "
       "reports in a row: kick 5",
       true, "A (player 1) after 2 reports in a row: x", 5, 3, "kick 5"},
      {"Stillmark ran the action for Kestrel (player 7) after 1 reports in a row: kick 7", false,
       "", 0, 0, ""},
      {"Stillmark ran the action for Kestrel (player x) after 3 reports in a row: kick", false, "",
       0, 0, ""},
      {"Stillmark ran the action for Kestrel after 3 reports in a row: kick", false, "", 0, 0, ""},
      {"Stillmark ran the action", false, "", 0, 0, ""},
  };
  for (const ActionCase& c : cases) {
    ReportLine report;
    ActionLine action;
    std::string why;
    const ServerLineKind kind = Read_Server_Message(c.message, report, action, why);
    // Only the kind is checked for a refused action line. That a reason comes with a refusal is
    // checked in ReportLines.
    if (!c.reads) {
      EXPECT_EQ(kind, ServerLineKind::UNREADABLE) << c.message;
      continue;
    }
    ASSERT_EQ(kind, ServerLineKind::ACTION) << c.message << ": " << why;
    // When the line gives no name, as in "for player 4 after 2 reports", the words "player 4"
    // serve as the name and the 4 is also the id.
    EXPECT_EQ(action.name, c.name);
    EXPECT_EQ(action.player_id, c.id);
    // In the row whose name holds the pattern, id and count must come from the same split as the
    // name: 5 and 3 from the end of the line, not 1 and 2 from inside the name.
    EXPECT_EQ(action.reports, c.reports);
    // The command is all that follows the colon and space, arguments included: "remove_idle 7",
    // not just "remove_idle".
    EXPECT_EQ(action.command, c.command);
  }
}

// The settings shared by the rows of GameLogLines. That test expects wait_time 15, page_after 2
// and pm_afk_marked_player true from it, so a change to one of these needs the same change there.
const std::string VALUES =
    "wait_time=15 score_threshold=1 pm_afk_marked_player=true no_pointscheck_dead_pp=true "
    "no_pointscheck_dead_ref=false pm_marked_player_string=\"wake up\" report_when=any "
    "min_players=2 page_after=2 action_after=0 action_command=\"\" exempt_players=\"\" "
    "reload_on_map_change=false";

// One game log message and the kind it must be sorted into. The fields after kind are compared
// only for SETTINGS rows; in OTHER and UNREADABLE rows they merely fill the initialiser.
struct GameCase {
  std::string text;
  GameLineKind kind;
  SettingsLine::Kind settings_kind;
  const char* map;
  // 15 where the line carries VALUES, and NO_COUNT for idle lines, which carry no values at all.
  int32_t wait_time;
  // Whether the line says the console binding is there. LEFT_OUT needs "all" or the exact name
  // Host_Console_Input in the list of bindings left out; the longer Host_Console_Input_Other does
  // not count. Map and idle lines expect NOT_SAID, even the idle line that says "bindings left
  // out: all".
  SettingsLine::Console console;
};

// The rows sort lines three ways: settings lines of a known kind, lines that are not Stillmark's
// settings lines, and Stillmark lines that fit no known kind. The last must come out as UNREADABLE
// rather than OTHER, so that a changed wording shows up instead of being passed over.
TEST(SummaryLine, GameLogLines) {
  using Console = SettingsLine::Console;
  using Kind = SettingsLine::Kind;
  // Ends just where the list of bindings left out begins, so each status row starts with its own
  // list.
  const std::string status = "_GENERAL Stillmark 1.0: host build 0; bindings left out: ";
  const GameCase cases[] = {
      {status + "none; settings from the host's INI, map section Glasswater; " + VALUES,
       GameLineKind::SETTINGS, Kind::STATUS, "Glasswater", 15, Console::BOUND},
      {status +
           "Host_Console_Input, Get_Game_Data; settings from the system INI reader, map "
           "section Dunmoor; " +
           VALUES,
       GameLineKind::SETTINGS, Kind::STATUS, "Dunmoor", 15, Console::LEFT_OUT},
      {status + "Get_Game_Data, Host_Console_Input; settings from defaults, no map section; " +
           VALUES,
       GameLineKind::SETTINGS, Kind::STATUS, "", 15, Console::LEFT_OUT},
      {status + "Host_Console_Input_Other; settings from defaults, map section A; " + VALUES,
       GameLineKind::SETTINGS, Kind::STATUS, "A", 15, Console::BOUND},
      // The address file's piece after the list names bindings of its own.
      {status +
           "Host_Console_Input; no stillmark_addresses.ini; settings from defaults, map "
           "section A; " +
           VALUES,
       GameLineKind::SETTINGS, Kind::STATUS, "A", 15, Console::LEFT_OUT},
      {status + "all; no stillmark_addresses.ini; settings from defaults, map section A; " + VALUES,
       GameLineKind::SETTINGS, Kind::STATUS, "A", 15, Console::LEFT_OUT},
      {status +
           "none; stillmark_addresses.ini: bound Host_Console_Input; 1 line refused "
           "(Get_Game_Data); settings from the host's INI, map section A; " +
           VALUES,
       GameLineKind::SETTINGS, Kind::STATUS, "A", 15, Console::BOUND},
      {status +
           "Host_Console_Input; stillmark_addresses.ini: bound none; 1 line refused "
           "(Host_Console_Input); settings from the host's INI, map section A; " +
           VALUES,
       GameLineKind::SETTINGS, Kind::STATUS, "A", 15, Console::LEFT_OUT},
      // The map line at a change of map: "map NAME; " then the values.
      {"_GENERAL Stillmark 1.0: map Dunmoor; " + VALUES, GameLineKind::SETTINGS, Kind::MAP,
       "Dunmoor", 15, Console::NOT_SAID},
      {"_GENERAL Stillmark 1.0: map Dunmoor; settings from the host's INI; " + VALUES,
       GameLineKind::SETTINGS, Kind::MAP, "Dunmoor", 15, Console::NOT_SAID},
      {"_GENERAL Stillmark 1.0: the command table was refused (size 800, version 174; expected "
       "816 and 174); the plug-in stays idle",
       GameLineKind::SETTINGS, Kind::IDLE, "", NO_COUNT, Console::NOT_SAID},
      {"_GENERAL Stillmark 1.0: no host build recognised; bindings left out: all; no settings: the "
       "host gave no memory for them; the plug-in stays idle",
       GameLineKind::SETTINGS, Kind::IDLE, "", NO_COUNT, Console::NOT_SAID},
      // Other lines of the game log are not Stillmark's settings lines.
      {"_GENERAL New settings detected and loaded from stillmark.ini!", GameLineKind::OTHER,
       Kind::STATUS, "", 0, Console::NOT_SAID},
      {"_GENERAL page_after -1 is below 0; 1 is used", GameLineKind::OTHER, Kind::STATUS, "", 0,
       Console::NOT_SAID},
      {"_GAMELOG CRATE;Kestrel;12", GameLineKind::OTHER, Kind::STATUS, "", 0, Console::NOT_SAID},
      {"", GameLineKind::OTHER, Kind::STATUS, "", 0, Console::NOT_SAID},
      // Stillmark's, but of no kind read: never guessed.
      {status + "none; settings from the host's INI, map section Glasswater; wait_time=x",
       GameLineKind::UNREADABLE, Kind::STATUS, "", 0, Console::NOT_SAID},
      {"_GENERAL Stillmark 1.0: map ; " + VALUES, GameLineKind::UNREADABLE, Kind::STATUS, "", 0,
       Console::NOT_SAID},
      {"_GENERAL Stillmark 1.0: something new", GameLineKind::UNREADABLE, Kind::STATUS, "", 0,
       Console::NOT_SAID},
  };
  for (const GameCase& c : cases) {
    SettingsLine settings;
    std::string why;
    const GameLineKind kind = Read_Game_Message(c.text, settings, why);
    ASSERT_EQ(kind, c.kind) << c.text;
    // A reason is asked for only here. An OTHER line is no failure, so nothing is expected of why.
    if (kind == GameLineKind::UNREADABLE) {
      EXPECT_FALSE(why.empty()) << c.text;
    }
    // The remaining checks read settings, which is looked at for SETTINGS lines alone.
    if (kind != GameLineKind::SETTINGS) continue;
    EXPECT_EQ(settings.kind, c.settings_kind) << c.text;
    EXPECT_EQ(settings.map, c.map) << c.text;
    EXPECT_EQ(settings.wait_time, c.wait_time) << c.text;
    EXPECT_EQ(settings.console, c.console) << c.text;
    // Idle lines have no values to compare. For status and map lines the two checks below use
    // values from the start and from near the end of VALUES, so a reader that stops partway
    // through is caught.
    if (settings.kind != Kind::IDLE) {
      EXPECT_TRUE(settings.pm_afk_marked_player) << c.text;
      EXPECT_EQ(settings.page_after, 2) << c.text;
    }
  }
}

// The plug-in's own status and map lines, as status_line_fixture forms them
// from the key table: the counts with their seconds, idle_signs after the
// others.
TEST(SummaryLine, ThePlugInsOwnLinesRead) {
  // No console field and no refused rows here: each text comes from the fixture and has to read as
  // a settings line.
  struct Case {
    std::string text;
    SettingsLine::Kind kind;
    const char* map;
    int32_t wait_time;
    int32_t page_after;
  };
  // The message text holds "page_after=9" on purpose. The expected page_after is 3, so the reader
  // must not take a value from inside that text.
  const std::map<std::string, std::string> values = {
      {"wait_time", "20"},
      {"page_after", "3"},
      {"action_after", "0"},
      {"idle_signs", "position, facing"},
      {"pm_marked_player_string", "left {seconds_left} s page_after=9"}};
  // The first argument of Map_Line is the map the reader must report, so the second row expects
  // Dunmoor and not Glasswater. The third row passes no values and expects 1 for both numbers.
  const Case cases[] = {
      {status_line_fixture::Status_Line({.map_section = "Glasswater", .values = values}),
       SettingsLine::Kind::STATUS, "Glasswater", 20, 3},
      {status_line_fixture::Map_Line("Dunmoor", "Glasswater", values), SettingsLine::Kind::MAP,
       "Dunmoor", 20, 3},
      {status_line_fixture::Map_Line("Dunmoor", "Dunmoor"), SettingsLine::Kind::MAP, "Dunmoor", 1,
       1},
  };
  for (const Case& c : cases) {
    SettingsLine settings;
    std::string why;
    ASSERT_EQ(Read_Game_Message(c.text, settings, why), GameLineKind::SETTINGS) << c.text << why;
    EXPECT_EQ(settings.kind, c.kind) << c.text;
    EXPECT_EQ(settings.map, c.map) << c.text;
    EXPECT_EQ(settings.wait_time, c.wait_time) << c.text;
    EXPECT_EQ(settings.page_after, c.page_after) << c.text;
  }
}

// The quoted text catches both simple ways of searching. Its "page_after=9" stands before the real
// page_after=4, so taking the first match would give 9; its "wait_time=1" stands after the real
// wait_time=30, so taking the last match would give 1.
TEST(SummaryLine, APageTextHoldingValuesDoesNotMoveThem) {
  SettingsLine settings;
  std::string why;
  const std::string text =
      "_GENERAL Stillmark 1.0: host build 1; bindings left out: none; settings from the host's "
      "INI, map section Glasswater; wait_time=30 score_threshold=1 pm_afk_marked_player=false "
      "no_pointscheck_dead_pp=true no_pointscheck_dead_ref=true "
      "pm_marked_player_string=\"page_after=9 "
      "wait_time=1\" report_when=all min_players=3 page_after=4 action_after=0 action_command=\"\" "
      "exempt_players=\"\" reload_on_map_change=true";
  ASSERT_EQ(Read_Game_Message(text, settings, why), GameLineKind::SETTINGS) << why;
  EXPECT_EQ(settings.wait_time, 30);
  EXPECT_EQ(settings.page_after, 4);
  EXPECT_FALSE(settings.pm_afk_marked_player);
}

// The line holds idle_signs in two places, which the reader must step over, and seconds in
// brackets after two counts. With wait_time=20, page_after=2 is followed by "(40 s)", and the
// value read must still be 2, not 40.
TEST(SummaryLine, ValuesAreReadByTheirKeys) {
  // A key added among the values, and seconds beside a count, move nothing.
  SettingsLine settings;
  std::string why;
  const std::string text =
      "_GENERAL Stillmark 1.0: host build 0; bindings left out: none; settings from the host's "
      "INI, map section Glasswater; wait_time=20 score_threshold=1 idle_signs=position,facing "
      "pm_afk_marked_player=true no_pointscheck_dead_pp=true no_pointscheck_dead_ref=true "
      "pm_marked_player_string=\"x\" report_when=any idle_signs=all min_players=2 page_after=2 "
      "(40 s) action_after=3 (60 s) action_command=\"\" exempt_players=\"\" "
      "reload_on_map_change=false";
  ASSERT_EQ(Read_Game_Message(text, settings, why), GameLineKind::SETTINGS) << why;
  EXPECT_EQ(settings.wait_time, 20);
  EXPECT_TRUE(settings.pm_afk_marked_player);
  EXPECT_EQ(settings.page_after, 2);
}

// A log line's start and the second of the day it stands for. The second is compared only when the
// stamp reads.
struct StampCase {
  const char* line;
  bool reads;
  int second;
};

// The expected second is hours * 3600 + minutes * 60 + seconds: 07:03:09 is 25200 + 180 + 9 =
// 25389. Each field needs two digits and must be in range, and a space must follow the bracket,
// though nothing need come after that space.
TEST(SummaryLine, Stamps) {
  const StampCase cases[] = {
      {"[00:00:00] x", true, 0},
      {"[23:59:59] x", true, 86399},
      {"[07:03:09] ", true, 25389},
      {"[24:00:00] x", false, 0},
      {"[12:60:00] x", false, 0},
      {"[12:00:60] x", false, 0},
      {"[7:03:09] x", false, 0},
      {"[07:03:09]x", false, 0},
      {"[07-03-09] x", false, 0},
      {"[07:03:09]", false, 0},
      {"", false, 0},
  };
  for (const StampCase& c : cases) {
    // Starts at -1 so that the 00:00:00 row, which expects 0, cannot pass unless Read_Stamp really
    // writes the value.
    int second = -1;
    std::string rest;
    EXPECT_EQ(Read_Stamp(c.line, second, rest), c.reads) << c.line;
    if (c.reads) {
      EXPECT_EQ(second, c.second) << c.line;
    }
  }
}

// Day numbers are checked mostly by their distance from one another, across the end of a leap
// February too, and once against a fixed number. The names have different beginnings, and
// "logs_game_" has an underscore of its own, so the date cannot be sought at the first underscore.
TEST(SummaryLine, DatesOfDailyLogNames) {
  int64_t day = 0;
  std::string date;
  ASSERT_TRUE(Date_Of_Log_Name("tarlog_8-25-2011.txt", day, date));
  EXPECT_EQ(date, "8-25-2011");
  int64_t next = 0;
  ASSERT_TRUE(Date_Of_Log_Name("gamelog_8-26-2011.txt", next, date));
  // day still holds the first name's date because the later calls write to next and leap. The
  // refusal loop at the end passes day again, so the checks on day have to come before it.
  EXPECT_EQ(next, day + 1);
  ASSERT_TRUE(Date_Of_Log_Name("logs_game_3-1-2012.txt", next, date));
  int64_t leap = 0;
  ASSERT_TRUE(Date_Of_Log_Name("tarlog_2-29-2012.txt", leap, date));
  // 2012 is a leap year, so 1 March is one day after 29 February. The same 29 February in 2011 is
  // among the refused names below.
  EXPECT_EQ(next, leap + 1);
  EXPECT_EQ(day, 15211);  // 25 August 2011, days from 1 January 1970
  // Refused for a day or month that does not exist, a year of two digits, another extension, no
  // date at all, or a letter where a number belongs.
  for (const char* name : {"tarlog_2-29-2011.txt", "tarlog_13-1-2011.txt", "tarlog_0-1-2011.txt",
                           "tarlog_8-25-11.txt", "tarlog_8-25-2011.log", "tarlog.txt", "day.txt",
                           "tarlog_8-x-2011.txt", "tarlog_8-32-2011.txt"}) {
    EXPECT_FALSE(Date_Of_Log_Name(name, day, date)) << name;
  }
}

}  // namespace
