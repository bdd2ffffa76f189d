/*
 * Turns a day's log and its already computed summary into one plain-text report, built by
 * appending to a single string from top to bottom. The order is fixed: the sources and what was
 * read, the map bands, the rule for pages due, a block per player, the totals, then the lines not
 * read. The small helpers each return a fragment without a newline, and Summary_Text adds the line
 * breaks and the indentation. Unknown values arrive as sentinels or flags and must be tested
 * before they are printed.
 */
#include "tools/stillmark-host/summary/summary_text.h"

#include <algorithm>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::summary {

namespace {

// Only exactly 1 takes the singular, so zero reads "0 reports".
std::string Counted(int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string Pages_Text(const PlayerPart& part) {
  // Unknown stands alone only when no page is known to be due. With 4 due and 2 unknown the text
  // is "4 pages due (2 unknown)"; with neither it is "0 pages due".
  if (part.pages_unknown > 0 && part.pages_due == 0) return "pages unknown";
  std::string text = Counted(part.pages_due, "page due", "pages due");
  if (part.pages_unknown > 0) text += " (" + std::to_string(part.pages_unknown) + " unknown)";
  return text;
}

std::string Part_Text(const DayLog& day, const PlayerDay& player, const PlayerPart& part) {
  std::string text =
      Counted(part.reports, "report", "reports") + " in " + Counted(part.runs, "run", "runs");
  // A part without reports has no longest run, and Run_Text would look up reports through its
  // indices, so the clause is left out.
  if (part.longest.reports > 0) text += "; longest " + Run_Text(day, player, part.longest);
  text += "; " + Counted(part.actions, "action", "actions") + "; " + Pages_Text(part);
  return text;
}

std::string Padded(const std::string& label, size_t width) {
  // A label that fills the column still gets one space, so it never touches the text after it.
  return label.size() >= width ? label + " " : label + std::string(width - label.size(), ' ');
}

}  // namespace

std::string Map_Label(const std::string& map) { return map.empty() ? "(no map named)" : map; }

std::string Run_Text(const DayLog& day, const PlayerDay& player, const RunOfReports& run) {
  // The run's first and last are positions in this player's own list, whose entries are positions
  // in day.reports. The run must therefore come from the same player and day.
  const Moment first = day.reports[player.reports[run.first]].at;
  const Moment last = day.reports[player.reports[run.last]].at;
  std::string text = std::to_string(run.reports) + " in a row, " + Moment_Text(first) + " to " +
                     Moment_Text(last) + ", ";
  text += run.seconds == UNKNOWN ? "seconds unknown" : std::to_string(run.seconds) + " s";
  return text;
}

std::string Summary_Text(const DayLog& day, const DaySummary& summary,
                         const std::vector<std::string>& server_logs,
                         const std::vector<std::string>& game_logs) {
  std::string text = "summary of " + Joined(server_logs);
  if (!game_logs.empty()) text += " with the game log " + Joined(game_logs);
  text += "\n";
  text +=
      "day: " + (day.dates.empty() ? std::string("no date in the file names") : Joined(day.dates));
  // The first and last moments are printed only when the summary has something in it.
  if (!summary.empty) {
    text += ", " + Moment_Text(summary.first) + " to " + Moment_Text(summary.last);
  }
  text += "\n";
  text += "read: " +
          Counted(static_cast<int64_t>(day.server_lines), "server-log line", "server-log lines") +
          " (" + Counted(static_cast<int64_t>(day.reports.size()), "report", "reports") + ", " +
          Counted(static_cast<int64_t>(day.actions.size()), "action", "actions") + ")";
  if (day.game_log_given) {
    text += ", " +
            Counted(static_cast<int64_t>(day.game_lines), "game-log line", "game-log lines") +
            " (" +
            Counted(static_cast<int64_t>(day.settings.size()), "settings line", "settings lines") +
            ", " + std::to_string(day.other_game_lines) + " of other kinds)";
  }
  text += "; " +
          Counted(static_cast<int64_t>(day.unread.size()), "line not read", "lines not read") +
          "\n";
  if (!day.game_log_given) {
    text +=
        "maps: no game log given: the maps, wait_time (so the seconds) and the pages are unknown\n";
  } else if (summary.bands.empty()) {
    text += "maps: the game log names no settings in force\n";
  } else {
    text += "maps:\n";
    for (const MapBand& band : summary.bands) {
      text +=
          "  " + Moment_Text(band.from) + " to " + Moment_Text(band.to) + "  " +
          Map_Label(band.map) + "  wait_time=" +
          (band.wait_time == NO_COUNT ? std::string("unknown") : std::to_string(band.wait_time)) +
          "\n";
    }
  }
  text +=
      "pages: the logs hold none (a page goes to the console); a page is due at a report when the "
      "settings in force page (pm_afk_marked_player, the host's console found) and it is at least "
      "the page_after-th report in a row\n";
  // One width serves all players, so their columns line up. "Glasswater" has 10 characters and
  // needs 12, which is also the least width.
  size_t width = 12;
  for (const PlayerDay& player : summary.players) {
    for (const PlayerPart& part : player.maps)
      width = std::max(width, Map_Label(part.map).size() + 2);
  }
  // A 45-character label would ask for 47; the cap keeps 40, and Padded then puts a single space
  // after that label.
  width = std::min<size_t>(width, 40);
  for (const PlayerDay& player : summary.players) {
    text += "player " + player.name + "\n";
    text += "  " + Padded("the day", width) + Part_Text(day, player, player.day) + "\n";
    for (const PlayerPart& part : player.maps) {
      text += "  " + Padded(Map_Label(part.map), width) + Part_Text(day, player, part) + "\n";
    }
  }
  // The longest run of the totals is given as a count only: Run_Text needs the player whose list
  // the run's indices refer to, and the totals belong to none.
  const PlayerPart& totals = summary.totals;
  text += "totals: " + Counted(static_cast<int64_t>(summary.players.size()), "player", "players") +
          ", " + Counted(totals.reports, "report", "reports") + " in " +
          Counted(totals.runs, "run", "runs") + ", " +
          Counted(totals.actions, "action", "actions") + ", " + Pages_Text(totals) +
          "; longest run " + std::to_string(totals.longest.reports) + " in a row\n";
  if (!day.unread.empty()) {
    text += "not read (" + std::to_string(day.unread.size()) + "):\n";
    // With 130 unread lines, 100 are named and the last line says "... and 30 more"; the heading
    // gives the full 130.
    const size_t named = std::min(day.unread.size(), UNREAD_NAMED);
    for (size_t i = 0; i < named; ++i) {
      text += "  " + day.unread[i].place.Text() + ": " + day.unread[i].why + "\n";
    }
    if (named < day.unread.size()) {
      text += "  ... and " + std::to_string(day.unread.size() - named) + " more\n";
    }
  }
  return text;
}

}  // namespace stillmark_host::summary
