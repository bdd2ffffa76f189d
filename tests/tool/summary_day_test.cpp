// stillmark-host --summary summing up a day: lines it cannot read counted and
// named by file and line, runs of reports in a row by the reports' counts
// (and by the time where the counts cannot tell), runs across a change of
// map, seconds from the wait_time in force, actions and pages due, and a day
// without a game log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/stillmark-host/summary/day_log.h"
#include "tools/stillmark-host/summary/day_summary.h"
#include "tools/stillmark-host/summary/summary_text.h"

namespace {

using namespace stillmark_host::summary;

const char SERVER[] = "tarlog_8-25-2011.txt";
const char GAME[] = "gamelog_8-25-2011.txt";

// "[AFK] NAME's position(count: N) facing(count: N) hasn't changed."
std::string Report(const std::string& stamp, const std::string& name, int count) {
  const std::string n = std::to_string(count);
  return "[" + stamp + "] [AFK] " + name + "'s position(count: " + n + ") facing(count: " + n +
         ") hasn't changed.\n";
}

std::string Status(const std::string& stamp, const std::string& map, int wait_time,
                   bool pages = true, int page_after = 1, const char* left_out = "none") {
  return "[" + stamp + "] _GENERAL Stillmark 1.0: host build 0; bindings left out: " + left_out +
         "; settings from the host's INI, map section " + map +
         "; wait_time=" + std::to_string(wait_time) +
         " score_threshold=1 pm_afk_marked_player=" + (pages ? "true" : "false") +
         " no_pointscheck_dead_pp=true no_pointscheck_dead_ref=true pm_marked_player_string=\"wake "
         "up\" report_when=any min_players=2 page_after=" +
         std::to_string(page_after) +
         " action_after=0 action_command=\"\" exempt_players=\"\" reload_on_map_change=false\n";
}

// The line another part of the plug-in writes at a change of map, as read.
std::string Map_Line(const std::string& stamp, const std::string& map, int wait_time) {
  return "[" + stamp + "] _GENERAL Stillmark 1.0: map " + map +
         "; wait_time=" + std::to_string(wait_time) +
         " score_threshold=1 pm_afk_marked_player=true no_pointscheck_dead_pp=true "
         "no_pointscheck_dead_ref=true pm_marked_player_string=\"wake up\" report_when=any "
         "min_players=2 page_after=1 action_after=0 action_command=\"\" exempt_players=\"\" "
         "reload_on_map_change=false\n";
}

struct Day {
  DayLog log;
  DaySummary summary;
};

Day Summed(const std::string& server, const std::string& game, bool with_game_log = true) {
  Day day;
  std::string error;
  std::vector<LogText> games;
  if (with_game_log) games.push_back({GAME, game});
  EXPECT_TRUE(Read_Day_Texts({{SERVER, server}}, games, day.log, error)) << error;
  day.summary = Summarise_Day(day.log);
  return day;
}

const PlayerDay* Player(const Day& day, const std::string& name) {
  for (const PlayerDay& player : day.summary.players) {
    if (player.name == name) return &player;
  }
  return nullptr;
}

TEST(SummaryDay, LinesNotReadAreCountedAndNamed) {
  const std::string server = Report("08:00:10", "Kestrel", 1) +
                             "[08:00:20] [AFK] Sir-Orrin-of-the-Long-Na\n" + "\n" +
                             "08:00:30 [AFK] Kestrel's position(count: 3) hasn't changed.\n" +
                             "[08:00:40] something else\r\n" + Report("08:00:50", "Kestrel", 2);
  const std::string game = Status("08:00:00", "Glasswater", 10) +
                           "[08:00:00] _GENERAL New settings detected and loaded from "
                           "stillmark.ini!\n" +
                           "[08:00:01] _GENERAL Stillmark 1.0: something new\n" + "garbage";
  const Day day = Summed(server, game);
  EXPECT_EQ(day.log.server_lines, 6u);
  EXPECT_EQ(day.log.game_lines, 4u);
  EXPECT_EQ(day.log.other_game_lines, 1u);
  EXPECT_EQ(day.log.reports.size(), 2u);
  ASSERT_EQ(day.log.unread.size(), 6u);
  const char* places[] = {"tarlog_8-25-2011.txt:2",  "tarlog_8-25-2011.txt:3",
                          "tarlog_8-25-2011.txt:4",  "tarlog_8-25-2011.txt:5",
                          "gamelog_8-25-2011.txt:3", "gamelog_8-25-2011.txt:4"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(day.log.unread[i].place.Text(), places[i]);
    EXPECT_FALSE(day.log.unread[i].why.empty());
  }
  EXPECT_EQ(day.log.unread[1].why, "an empty line");
  const std::string text = Summary_Text(day.log, day.summary, {SERVER}, {GAME});
  EXPECT_NE(text.find("6 lines not read"), std::string::npos) << text;
  EXPECT_NE(text.find("  tarlog_8-25-2011.txt:2: a report line that does not end in"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  gamelog_8-25-2011.txt:4: no [hh:mm:ss] stamp"), std::string::npos) << text;
}

TEST(SummaryDay, RunsFollowTheCounts) {
  // Kestrel: 1 2 3 in a row, then a count that jumped (a chat in between),
  // then a new soldier. Orrin: two reports with no piece in common, in a
  // row only when they came wait_time apart.
  const std::string server = Report("08:00:10", "Kestrel", 1) + Report("08:00:20", "Kestrel", 2) +
                             Report("08:00:30", "Kestrel", 3) + Report("08:00:50", "Kestrel", 5) +
                             Report("08:01:00", "Kestrel", 1) +
                             "[08:02:00] [AFK] Orrin's position(count: 4) hasn't changed.\n"
                             "[08:02:11] [AFK] Orrin's facing(count: 1) hasn't changed.\n"
                             "[08:03:00] [AFK] Orrin's position(count: 1) hasn't changed.\n"
                             "[08:03:30] [AFK] Orrin's facing(count: 1) hasn't changed.\n";
  const Day day = Summed(server, Status("08:00:00", "Glasswater", 10));
  const PlayerDay* kestrel = Player(day, "Kestrel");
  ASSERT_NE(kestrel, nullptr);
  ASSERT_EQ(kestrel->runs.size(), 3u);
  EXPECT_EQ(kestrel->runs[0].reports, 3);
  EXPECT_EQ(kestrel->runs[0].seconds, 30);
  EXPECT_EQ(kestrel->day.longest.reports, 3);
  EXPECT_EQ(Run_Text(day.log, *kestrel, kestrel->day.longest),
            "3 in a row, 08:00:10 to 08:00:30, 30 s");
  const PlayerDay* orrin = Player(day, "Orrin");
  ASSERT_NE(orrin, nullptr);
  ASSERT_EQ(orrin->runs.size(), 3u);  // 11 s apart is in a row, 30 s is not
  EXPECT_EQ(orrin->runs[0].reports, 2);
  EXPECT_EQ(day.summary.totals.reports, 9);
  EXPECT_EQ(day.summary.totals.runs, 6);

  // Without wait_time nothing joins the reports the counts cannot join.
  const Day blind = Summed(server, "", false);
  const PlayerDay* orrin_blind = Player(blind, "Orrin");
  ASSERT_NE(orrin_blind, nullptr);
  EXPECT_EQ(orrin_blind->runs.size(), 4u);
}

TEST(SummaryDay, RunsAcrossAChangeOfMap) {
  // A map line at 08:00:35 (the detector went on: the counts say so), and
  // a settings load at 08:01:35 (new soldiers: a new run whatever the counts).
  const std::string server = Report("08:00:10", "Kestrel", 1) + Report("08:00:20", "Kestrel", 2) +
                             Report("08:00:30", "Kestrel", 3) + Report("08:00:50", "Kestrel", 4) +
                             Report("08:01:10", "Kestrel", 5) + Report("08:01:30", "Kestrel", 6) +
                             Report("08:01:50", "Kestrel", 7);
  const std::string game = Status("08:00:00", "Glasswater", 10) +
                           Map_Line("08:00:35", "Dunmoor", 20) + Status("08:01:35", "Dunmoor", 20);
  const Day day = Summed(server, game);
  const PlayerDay* kestrel = Player(day, "Kestrel");
  ASSERT_NE(kestrel, nullptr);
  ASSERT_EQ(kestrel->runs.size(), 2u);
  EXPECT_EQ(kestrel->runs[0].reports, 6);
  EXPECT_EQ(kestrel->runs[0].seconds, 3 * 10 + 3 * 20);
  EXPECT_EQ(kestrel->runs[1].reports, 1);
  // Per map the run is cut where the map changes.
  ASSERT_EQ(kestrel->maps.size(), 2u);
  EXPECT_EQ(kestrel->maps[0].map, "Glasswater");
  EXPECT_EQ(kestrel->maps[0].reports, 3);
  EXPECT_EQ(kestrel->maps[0].longest.reports, 3);
  EXPECT_EQ(kestrel->maps[0].longest.seconds, 30);
  EXPECT_EQ(kestrel->maps[1].map, "Dunmoor");
  EXPECT_EQ(kestrel->maps[1].reports, 4);
  EXPECT_EQ(kestrel->maps[1].runs, 2);
  EXPECT_EQ(kestrel->maps[1].longest.reports, 3);
  EXPECT_EQ(kestrel->maps[1].longest.seconds, 60);
  // One band per map: the status line on the same map continues Dunmoor's.
  ASSERT_EQ(day.summary.bands.size(), 2u);
  EXPECT_EQ(day.summary.bands[0].to, day.summary.bands[1].from);
  EXPECT_EQ(day.summary.bands[1].map, "Dunmoor");
  EXPECT_EQ(day.summary.bands[1].to, day.summary.last);
}

TEST(SummaryDay, ActionsAndPagesDue) {
  // page_after = 2: no page at the first report in a row, nor at the first
  // after an action, which starts the plug-in's count again.
  const std::string server =
      Report("08:00:10", "Kestrel", 1) + Report("08:00:20", "Kestrel", 2) +
      Report("08:00:30", "Kestrel", 3) +
      "[08:00:30] Stillmark ran the action for Kestrel (player 7) after 3 reports in a row: "
      "remove_idle 7\n" +
      Report("08:00:40", "Kestrel", 4) + Report("08:00:50", "Kestrel", 5);
  const Day day = Summed(server, Status("08:00:00", "Glasswater", 10, true, 2));
  const PlayerDay* kestrel = Player(day, "Kestrel");
  ASSERT_NE(kestrel, nullptr);
  EXPECT_EQ(kestrel->runs.size(), 1u);  // the action does not end the run
  EXPECT_EQ(kestrel->day.actions, 1);
  EXPECT_EQ(kestrel->paged, (std::vector<bool>{false, true, true, false, true}));
  EXPECT_EQ(kestrel->day.pages_due, 3);
  EXPECT_EQ(kestrel->maps[0].actions, 1);

  // A console the plug-in did not find sends no page.
  const Day no_console =
      Summed(server, Status("08:00:00", "Glasswater", 10, true, 1, "Host_Console_Input"));
  EXPECT_EQ(no_console.summary.totals.pages_due, 0);
  EXPECT_EQ(no_console.summary.totals.pages_unknown, 0);
}

TEST(SummaryDay, ADayWithoutAGameLog) {
  const std::string server = Report("08:00:10", "Kestrel", 1) + Report("08:00:20", "Kestrel", 2);
  const Day day = Summed(server, "", false);
  const PlayerDay* kestrel = Player(day, "Kestrel");
  ASSERT_NE(kestrel, nullptr);
  EXPECT_EQ(kestrel->runs.size(), 1u);
  EXPECT_EQ(kestrel->day.longest.seconds, UNKNOWN);
  EXPECT_TRUE(kestrel->maps.empty());
  EXPECT_EQ(kestrel->day.pages_unknown, 2);
  EXPECT_TRUE(day.summary.bands.empty());
  const std::string text = Summary_Text(day.log, day.summary, {SERVER}, {});
  EXPECT_NE(text.find("2 in a row, 08:00:10 to 08:00:20, seconds unknown"), std::string::npos)
      << text;
  EXPECT_NE(text.find("no game log given"), std::string::npos) << text;
  EXPECT_NE(text.find("pages unknown"), std::string::npos) << text;
}

TEST(SummaryDay, SecondsUnknownWhereTheTimesBelieTheWaitTime) {
  // Reports a second apart cannot come from a wait_time of 10.
  const std::string server = Report("08:00:01", "Kestrel", 1) + Report("08:00:02", "Kestrel", 2);
  const Day day = Summed(server, Status("08:00:00", "Glasswater", 10));
  ASSERT_EQ(day.summary.players.size(), 1u);
  EXPECT_EQ(day.summary.players[0].day.longest.reports, 2);
  EXPECT_EQ(day.summary.players[0].day.longest.seconds, UNKNOWN);
}

TEST(SummaryDay, FilesArePlacedOnTheirDays) {
  DayLog log;
  std::string error;
  ASSERT_TRUE(Read_Day_Texts({{"tarlog_8-26-2011.txt", Report("00:00:05", "Kestrel", 2)},
                              {"tarlog_8-25-2011.txt", Report("23:59:55", "Kestrel", 1)}},
                             {}, log, error))
      << error;
  EXPECT_EQ(log.dates, (std::vector<std::string>{"8-25-2011", "8-26-2011"}));
  ASSERT_EQ(log.reports.size(), 2u);
  EXPECT_EQ(log.reports[0].at, 86395);
  EXPECT_EQ(log.reports[1].at, 86400 + 5);
  const DaySummary summary = Summarise_Day(log);
  EXPECT_EQ(summary.players[0].runs.size(), 1u);
  EXPECT_EQ(Moment_Text(log.reports[1].at), "+1 00:00:05");

  EXPECT_FALSE(Read_Day_Texts({{"tarlog_8-26-2011.txt", ""}, {"day.txt", ""}}, {}, log, error));
  EXPECT_NE(error.find("day.txt"), std::string::npos) << error;
  // Names without dates are one day.
  EXPECT_TRUE(Read_Day_Texts({{"a.txt", ""}, {"b.txt", ""}}, {}, log, error)) << error;
  EXPECT_TRUE(log.dates.empty());
}

}  // namespace
