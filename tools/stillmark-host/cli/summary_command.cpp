/*
 * Turns the day's logs named on the command line into a text summary and, on request, a page in a
 * file. Check_Summary_Options judges the option set, and Run_Summary, which tests none of that
 * itself, reads the logs into one DayLog and summarises it once. The text and the page are both
 * written from that same pair.
 */
#include "tools/stillmark-host/cli/summary_command.h"

#include <fstream>

#include "tools/stillmark-host/cli/match_settings.h"
#include "tools/stillmark-host/stand_in_names.h"
#include "tools/stillmark-host/summary/day_log.h"
#include "tools/stillmark-host/summary/day_summary.h"
#include "tools/stillmark-host/summary/summary_page.h"
#include "tools/stillmark-host/summary/summary_text.h"

namespace stillmark_host::cli {

bool Check_Summary_Options(const CliOptions& options, std::string& error) {
  if (!options.summary) {
    if (options.game_logs.empty() && options.html.empty()) return true;
    error = "--game-log and --html go with --summary";
    return false;
  }
  // The plain file arguments arrive in scenarios; in this mode they are the server logs.
  if (options.scenarios.empty()) {
    error = "--summary needs the server log files (tarlog_M-D-YYYY.txt)";
    return false;
  }
  if (options.load_report || options.sweep || options.record || options.check || options.quiet ||
      !options.check_ini.empty() || !options.ini.empty() || !options.map.empty() ||
      !options.run_dir.empty() || !options.output.empty()) {
    error = "--summary takes log files, --game-log and --html, and no other option";
    return false;
  }
  return true;
}

int Run_Summary(const CliOptions& options, std::FILE* out, std::FILE* err) {
  using namespace stillmark_host::summary;
  DayLog day;
  std::string error;
  if (!Read_Day_Log(options.scenarios, options.game_logs, day, error)) {
    std::fprintf(err, "stillmark-host: --summary: %s\n", error.c_str());
    return STATUS_BAD_INPUT;
  }
  const DaySummary summary = Summarise_Day(day);
  const std::string text = Summary_Text(day, summary, options.scenarios, options.game_logs);
  std::fwrite(text.data(), 1, text.size(), out);
  if (!options.html.empty()) {
    std::ofstream page(options.html, std::ios::binary | std::ios::trunc);
    page << Summary_Page(day, summary, options.scenarios, options.game_logs);
    // Closed before the test so that a failure in the last flush counts too; a file that could not
    // be opened also ends up here.
    page.close();
    if (!page) {
      std::fprintf(err, "stillmark-host: --html %s: cannot write the page\n", options.html.c_str());
      return STATUS_BAD_INPUT;
    }
    std::fprintf(out, "page: %s\n", options.html.c_str());
  }
  // Unread lines do not hold back the output: both forms are written by now, and only the status
  // differs.
  return day.unread.empty() ? 0 : STATUS_FAILED;
}

}  // namespace stillmark_host::cli
