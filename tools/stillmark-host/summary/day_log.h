// The daily logs of a server read into one day: every report and action line
// of the server logs, every settings line of Stillmark's in the game logs,
// each with its moment and its place (file and line), and every line that
// could not be read with the reason. The files are placed on their days by
// the date their names carry ("tarlog_8-25-2011.txt", "gamelog_8-25-2011.txt");
// within a file the lines keep their order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/stillmark-host/stand_in_names.h"
#include "tools/stillmark-host/summary/log_line.h"

namespace stillmark_host::summary {

// Seconds from midnight of the first day the files name.
using Moment = int64_t;

struct LogPlace {
  std::string file;
  size_t line = 0;  // from 1

  std::string Text() const { return file + ":" + std::to_string(line); }
};

struct DayReport {
  Moment at = 0;
  size_t order = 0;  // the place among the server logs' lines read
  LogPlace place;
  ReportLine line;
};

struct DayAction {
  Moment at = 0;
  size_t order = 0;
  LogPlace place;
  ActionLine line;
};

struct DaySettings {
  Moment at = 0;
  LogPlace place;
  SettingsLine line;
};

struct UnreadLine {
  LogPlace place;
  std::string why;
};

struct DayLog {
  // The dates of the days, in order, as the file names write them; empty when
  // no file name carries a date (the files are then taken as one day).
  std::vector<std::string> dates;
  // In the order of the files (by date, then as given) and of their lines.
  std::vector<DayReport> reports;
  std::vector<DayAction> actions;
  // In the order of their moments.
  std::vector<DaySettings> settings;
  std::vector<UnreadLine> unread;
  size_t server_lines = 0;
  size_t game_lines = 0;
  // Game-log lines that are not Stillmark's settings lines (the host's own,
  // the change notice, the lines about a value not used).
  size_t other_game_lines = 0;
  bool game_log_given = false;
};

// The date of a daily log's name: "<anything>_<month>-<day>-<year>.txt" gives
// the day's number (days from 1 January 1970) and the date text. False for a
// name without a date or with an impossible one.
bool Date_Of_Log_Name(const std::string& file_name, int64_t& day_number, std::string& date);

// Reads every file. False with the reason in error when a file cannot be read
// or when some names carry a date and others do not (their lines could not be
// placed on a day).
bool Read_Day_Log(const std::vector<std::string>& server_logs,
                  const std::vector<std::string>& game_logs, DayLog& day, std::string& error);

// Reading from texts already in memory, the name giving the date as above.
struct LogText {
  std::string name;
  std::string text;
};
bool Read_Day_Texts(const std::vector<LogText>& server_logs, const std::vector<LogText>& game_logs,
                    DayLog& day, std::string& error);

}  // namespace stillmark_host::summary
