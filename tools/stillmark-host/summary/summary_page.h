// The day as one self-contained HTML page: a timeline with one row per
// player, each run of reports a bar from its first to its last report, the
// actions and the pages due marked on it, the maps as bands behind the rows;
// then the table of the text summary and the lines not read. Inline CSS and
// one small inline script, which writes each bar's drawn place and width
// into the page (data-drawn-left, data-drawn-width) for a test to read; a
// content security policy lets the page load nothing from anywhere.
//
// Every text of the logs (names, maps, commands, file names) is escaped.
#pragma once

#include <string>
#include <vector>

#include "tools/stillmark-host/stand_in_names.h"
#include "tools/stillmark-host/summary/day_log.h"
#include "tools/stillmark-host/summary/day_summary.h"

namespace stillmark_host::summary {

// The timeline's width in CSS pixels, and a bar's least width (a run of one
// report has none of its own).
constexpr int TRACK_PIXELS = 900;
constexpr int BAR_LEAST_PIXELS = 3;

std::string Summary_Page(const DayLog& day, const DaySummary& summary,
                         const std::vector<std::string>& server_logs,
                         const std::vector<std::string>& game_logs);

// A log's text for HTML: valid UTF-8 stays as it is, any other text is read as
// Latin-1 (the bytes a Windows server writes); & < > " ' and control
// characters become references.
std::string Html_Escaped(const std::string& text);

}  // namespace stillmark_host::summary
