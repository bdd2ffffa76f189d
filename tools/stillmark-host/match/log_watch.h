// Follows the log files the plug-in writes in the run directory, the way an
// operator tails them: the daily server log "tarlog_<date>.txt" and the daily
// game log "<prefix>_<date>.txt", where the prefix may name a folder. Each
// call hands over the lines completed since the last call.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/stillmark-host/match/plugin_output.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

struct WatchedLine {
  OutputKind kind;
  std::string text;
};

class LogWatch {
 public:
  LogWatch(std::filesystem::path run_directory, const std::string& game_log_prefix);

  // New complete lines of both logs, server log first, each file in name order.
  std::vector<WatchedLine> Read_New_Lines();

 private:
  void Read_Files(const std::filesystem::path& folder, const std::string& name_prefix,
                  OutputKind kind, std::vector<WatchedLine>& lines);

  std::filesystem::path run_directory_;
  std::filesystem::path game_log_folder_;
  std::string game_log_name_;
  std::map<std::string, uintmax_t> read_up_to_;  // bytes already handed over, per file
};

// "[hh:mm:ss] rest" gives "rest"; any other line is given back whole.
std::string Without_Time_Stamp(const std::string& line);

// True for "<prefix>_<month>-<day>-<year>.txt" (digits, a four-digit year).
bool Is_Daily_Log_Name(const std::string& file_name, const std::string& prefix);

}  // namespace stillmark_host::match
