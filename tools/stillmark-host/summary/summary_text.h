// The summary of a day as text, per player and per map:
//
//   player Kestrel
//     the day       6 reports in 1 run; longest 6 in a row, 08:00:10 to 08:01:00, 60 s; 2 actions;
//     6 pages due Glasswater    6 reports in 1 run; longest 6 in a row, 08:00:10 to 08:01:00, 60 s;
//     2 actions; 6 pages due
//
// then the totals and every line not read, by file and line.
#pragma once

#include <string>
#include <vector>

#include "tools/stillmark-host/stand_in_names.h"
#include "tools/stillmark-host/summary/day_log.h"
#include "tools/stillmark-host/summary/day_summary.h"

namespace stillmark_host::summary {

// The lines not read are named up to this many; the rest are counted.
constexpr size_t UNREAD_NAMED = 100;

std::string Summary_Text(const DayLog& day, const DaySummary& summary,
                         const std::vector<std::string>& server_logs,
                         const std::vector<std::string>& game_logs);

// "6 in a row, 08:00:10 to 08:01:00, 60 s" (or "seconds unknown"), for the text and the page.
std::string Run_Text(const DayLog& day, const PlayerDay& player, const RunOfReports& run);

// The map of a part or band as shown: its name, or "(no map named)".
std::string Map_Label(const std::string& map);

}  // namespace stillmark_host::summary
