// A day of the logs summed up per player: his reports, his runs of reports in
// a row, the actions run on him and the pages the settings in force called
// for, over the day and per map; and the maps of the day as bands of time.
//
// Reports in a row are reports at checks that follow one another, as the
// report lines' counts show them: each piece's count grows by one at every
// check its quantity stayed unchanged and starts again at 1 after a change,
// activity keeps counting, and a new soldier starts from 1. A report follows
// the one before it in a row when every piece both carry grew by exactly one
// and every piece new in it counts 1. Where the two have no piece in common,
// only the time tells: in a row when it came wait_time (give or take the
// stamps' second) after the other, with wait_time known; else a new run. A
// settings load between the two (a status or idle line of the game log: the
// plug-in started, or read its settings again at a change of map, with new
// soldiers) ends the run whatever the counts say. A map line does not: the
// counts tell whether the detector went on. An action does not end the run
// (the player stayed idle) but starts the plug-in's own count again, which
// the pages follow.
//
// A run lasts reports x wait_time seconds (each report is one interval the
// player stayed unchanged), wait_time as in force at each report; unknown
// where the game log does not give it, or where two reports of the run came
// closer together than that wait_time allows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/stillmark-host/stand_in_names.h"
#include "tools/stillmark-host/summary/day_log.h"

namespace stillmark_host::summary {

constexpr int64_t UNKNOWN = -1;

// The settings in force from a moment on, as the game log's lines give them.
struct SettingsInForce {
  bool known = false;  // false before the first line, and after an idle line
  std::string map;     // empty: no map named
  int32_t wait_time = NO_COUNT;
  enum class Pages { UNKNOWN, OFF, ON };
  Pages pages = Pages::UNKNOWN;
  int32_t page_after = 1;
};

struct MapBand {
  std::string map;  // empty: the settings name no map
  Moment from = 0;
  Moment to = 0;  // the next band's start, or the day's last line
  int32_t wait_time = NO_COUNT;
};

struct RunOfReports {
  size_t first = 0;  // indexes into PlayerDay::reports
  size_t last = 0;
  int64_t reports = 0;
  int64_t seconds = UNKNOWN;
};

struct PlayerPart {
  std::string map;  // the day as a whole: the part with no map
  int64_t reports = 0;
  int64_t runs = 0;
  RunOfReports longest;  // reports 0: none
  int64_t actions = 0;
  int64_t pages_due = 0;
  int64_t pages_unknown = 0;  // reports whose settings do not say whether a page followed
};

struct PlayerDay {
  std::string name;
  std::vector<size_t> reports;  // indexes into DayLog::reports, in order
  std::vector<size_t> actions;  // indexes into DayLog::actions
  std::vector<bool> paged;      // per report: a page due by the settings in force
  std::vector<RunOfReports> runs;
  PlayerPart day;
  std::vector<PlayerPart> maps;  // in the order the maps first come, when the game log names any
};

struct DaySummary {
  std::vector<PlayerDay> players;  // in the order of their first line
  std::vector<MapBand> bands;
  Moment first = 0;  // the first and last moment of any line read
  Moment last = 0;
  bool empty = true;
  PlayerPart totals;
};

// The settings in force at a moment (the last settings line at or before it).
SettingsInForce Settings_At(const DayLog& day, Moment at);

DaySummary Summarise_Day(const DayLog& day);

// "08:00:18"; a moment on a later day as "+1 08:00:18".
std::string Moment_Text(Moment at);

}  // namespace stillmark_host::summary
