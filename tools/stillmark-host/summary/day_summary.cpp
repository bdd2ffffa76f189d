/*
 * Works out from a DayLog how each player's reports group into runs and on how many of them a page
 * was due, for the day and per map. Summarise_Day builds a SettingsTimeline, sorts the log's
 * entries by player and calls Summarise_Player for each, then adds up the totals and makes the map
 * bands. The timeline answers which settings held at a moment and whether a load lay between two;
 * it searches day.settings, which has to be in order of time. Players hold their reports and
 * actions as indexes into the DayLog.
 */
#include "tools/stillmark-host/summary/day_summary.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::summary {

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;

// The settings in force after each settings line, in their order.
std::vector<SettingsInForce> Settings_In_Force(const DayLog& day) {
  std::vector<SettingsInForce> in_force;
  SettingsInForce current;
  SettingsLine::Console console = SettingsLine::Console::NOT_SAID;
  // One element is added for each settings line, idle ones too, so in_force[i] belongs to
  // day.settings[i]; At and Bands_Of rely on that.
  for (const DaySettings& entry : day.settings) {
    const SettingsLine& line = entry.line;
    if (line.kind == SettingsLine::Kind::IDLE) {
      current = SettingsInForce{};
      console = SettingsLine::Console::NOT_SAID;
      in_force.push_back(current);
      continue;
    }
    // A map line says nothing of the console: the last status line's holds.
    if (line.kind == SettingsLine::Kind::STATUS) console = line.console;
    current.known = true;
    current.map = line.map;
    current.wait_time = line.wait_time;
    current.page_after = line.page_after;
    // Any one of the three is enough for OFF. UNKNOWN is left for a console that is neither BOUND
    // nor LEFT_OUT, such as at a map line with no status line before it.
    if (!line.pm_afk_marked_player || !line.page_text_set ||
        console == SettingsLine::Console::LEFT_OUT) {
      current.pages = SettingsInForce::Pages::OFF;
    } else if (console == SettingsLine::Console::BOUND) {
      current.pages = SettingsInForce::Pages::ON;
    } else {
      current.pages = SettingsInForce::Pages::UNKNOWN;
    }
    in_force.push_back(current);
  }
  return in_force;
}

class SettingsTimeline {
 public:
  explicit SettingsTimeline(const DayLog& day) : day_(day), in_force_(Settings_In_Force(day)) {}

  // upper_bound finds the first line later than the moment, and the one before it is in force.
  // With lines at 100 and 200, a moment of 99 gets none_, 100 gets the first and 250 the second.
  // Of several lines at one moment the last wins.
  const SettingsInForce& At(Moment at) const {
    const auto after =
        std::upper_bound(day_.settings.begin(), day_.settings.end(), at,
                         [](Moment moment, const DaySettings& entry) { return moment < entry.at; });
    if (after == day_.settings.begin()) return none_;
    return in_force_[static_cast<size_t>(after - day_.settings.begin()) - 1];
  }
  const std::vector<SettingsInForce>& In_Force() const { return in_force_; }

  // Whether a settings load (a status or idle line: the plug-in started, or
  // read its settings again at a change of map) lies after a and up to b.
  bool Load_Between(Moment a, Moment b) const {
    auto entry = std::upper_bound(
        day_.settings.begin(), day_.settings.end(), a,
        [](Moment moment, const DaySettings& settings) { return moment < settings.at; });
    for (; entry != day_.settings.end() && entry->at <= b; ++entry) {
      if (entry->line.kind != SettingsLine::Kind::MAP) return true;
    }
    return false;
  }

 private:
  // Held by reference: the DayLog must outlive the timeline, and its settings must not change, as
  // in_force_ is worked out once.
  const DayLog& day_;
  std::vector<SettingsInForce> in_force_;
  SettingsInForce none_;
};

// B follows A in a row (see day_summary.h).
bool In_A_Row(const DayReport& a, const DayReport& b, const SettingsTimeline& timeline) {
  if (timeline.Load_Between(a.at, b.at)) return false;
  const SettingsInForce& at_b = timeline.At(b.at);
  // A counter missing in b is skipped, one that is new in b must start at 1, and one present in
  // both must have gone up by exactly 1. With the other two missing, 3 and none followed by 4 and
  // 1 is in a row; followed by 5 and 1 it is not.
  const int32_t before[4] = {a.line.position, a.line.score, a.line.facing, a.line.shots};
  const int32_t after[4] = {b.line.position, b.line.score, b.line.facing, b.line.shots};
  int common = 0;
  for (int i = 0; i < 4; ++i) {
    if (after[i] == NO_COUNT) continue;
    if (before[i] == NO_COUNT) {
      if (after[i] != 1) return false;
      continue;
    }
    // Widened so that adding 1 to the largest 32-bit value cannot overflow.
    if (static_cast<int64_t>(after[i]) != static_cast<int64_t>(before[i]) + 1) return false;
    ++common;
  }
  if (common > 0) return true;
  // No counter was common to both, so time decides: with a wait_time of 30 the reports must be 29
  // to 31 seconds apart.
  if (!at_b.known || at_b.wait_time <= 0) return false;
  const int64_t gap = b.at - a.at - at_b.wait_time;
  return gap >= -1 && gap <= 1;
}

// The seconds of reports [first, last] of a player in a row: the wait_time in
// force at each. Unknown where no wait_time is in force, or where two of the
// reports came closer than it allows (the settings the game log gives are not
// the ones the reports were made with).
int64_t Seconds_Of(const DayLog& day, const PlayerDay& player, const SettingsTimeline& timeline,
                   size_t first, size_t last) {
  // Three reports at a wait_time of 30 make 90 seconds, one full wait for each. A gap of 29 is
  // still accepted; 28 makes the whole sum UNKNOWN.
  int64_t seconds = 0;
  for (size_t i = first; i <= last; ++i) {
    const DayReport& report = day.reports[player.reports[i]];
    const SettingsInForce& settings = timeline.At(report.at);
    if (!settings.known || settings.wait_time <= 0) return UNKNOWN;
    if (i > first && report.at - day.reports[player.reports[i - 1]].at < settings.wait_time - 1) {
      return UNKNOWN;
    }
    seconds += settings.wait_time;
  }
  return seconds;
}

void Keep_Longer(RunOfReports& longest, const RunOfReports& run) {
  // Strictly greater, so of equally long runs the first stays. Length is counted in reports, as
  // the seconds may be UNKNOWN.
  if (run.reports > longest.reports) longest = run;
}

// The map a moment's settings name, as the parts are keyed.
std::string Map_Key(const SettingsInForce& settings) {
  return settings.known ? settings.map : std::string();
}

// Appends the part when the map is new. The reference is good only until the next call, since
// push_back may move the elements.
PlayerPart& Part_For(PlayerDay& player, const std::string& map) {
  for (PlayerPart& part : player.maps) {
    if (part.map == map) return part;
  }
  player.maps.push_back(PlayerPart{});
  player.maps.back().map = map;
  return player.maps.back();
}

// The first pass over the reports builds the runs and counts pages; the second measures the runs,
// which it can do only once their ends are fixed. player.reports and player.actions must already
// be filled in log order.
void Summarise_Player(const DayLog& day, const SettingsTimeline& timeline, PlayerDay& player) {
  const bool by_map = !day.settings.empty();
  // The reports and actions in the order the log wrote them.
  size_t next_action = 0;
  int64_t plugin_count = 0;  // the plug-in's own reports in a row, which an action restarts
  player.paged.assign(player.reports.size(), false);
  for (size_t i = 0; i < player.reports.size(); ++i) {
    const DayReport& report = day.reports[player.reports[i]];
    const SettingsInForce& settings = timeline.At(report.at);
    const bool continues = i > 0 && In_A_Row(day.reports[player.reports[i - 1]], report, timeline);
    // An action written before this report restarts plugin_count but does not cut the run. With
    // page_after 3, two reports, an action and a third report reach a count of 1 and no page is
    // due; without the action the third would count 3.
    while (next_action < player.actions.size() &&
           day.actions[player.actions[next_action]].order < report.order) {
      plugin_count = 0;
      ++next_action;
    }
    if (continues) {
      player.runs.back().last = i;
      ++player.runs.back().reports;
    } else {
      player.runs.push_back(RunOfReports{i, i, 1, UNKNOWN});
      plugin_count = 0;
    }
    ++plugin_count;
    ++player.day.reports;
    // The pointer stays valid to the end of this turn, as Part_For is not called again before the
    // next report.
    PlayerPart* part = by_map ? &Part_For(player, Map_Key(settings)) : nullptr;
    if (part != nullptr) ++part->reports;
    int64_t* due = nullptr;
    if (settings.pages == SettingsInForce::Pages::ON) {
      if (plugin_count >= settings.page_after) {
        player.paged[i] = true;
        due = &player.day.pages_due;
      }
    } else if (settings.pages == SettingsInForce::Pages::UNKNOWN) {
      due = &player.day.pages_unknown;
    }
    if (due != nullptr) {
      ++*due;
      if (part != nullptr) {
        ++*(due == &player.day.pages_due ? &part->pages_due : &part->pages_unknown);
      }
    }
  }
  for (RunOfReports& run : player.runs) {
    run.seconds = Seconds_Of(day, player, timeline, run.first, run.last);
    Keep_Longer(player.day.longest, run);
    if (!by_map) continue;
    // Per map, a run is cut where the map changes.
    size_t start = run.first;
    // A map line is no load, so a run can go on over a change of map. Maps A A B B B in one run
    // give a piece of 2 and a piece of 3; both maps count a run, while the day counts one.
    for (size_t i = run.first; i <= run.last; ++i) {
      const std::string map = Map_Key(timeline.At(day.reports[player.reports[i]].at));
      const bool ends =
          i == run.last || Map_Key(timeline.At(day.reports[player.reports[i + 1]].at)) != map;
      if (!ends) continue;
      RunOfReports piece{start, i, static_cast<int64_t>(i - start + 1),
                         Seconds_Of(day, player, timeline, start, i)};
      PlayerPart& part = Part_For(player, map);
      ++part.runs;
      Keep_Longer(part.longest, piece);
      start = i + 1;
    }
  }
  player.day.runs = static_cast<int64_t>(player.runs.size());
  player.day.actions = static_cast<int64_t>(player.actions.size());
  if (by_map) {
    for (size_t index : player.actions) {
      ++Part_For(player, Map_Key(timeline.At(day.actions[index].at))).actions;
    }
  }
}

// A band from each line that names another map than the band before it to
// the next such line; an idle line (no settings) ends the band.
std::vector<MapBand> Bands_Of(const DayLog& day, const SettingsTimeline& timeline, Moment last) {
  std::vector<MapBand> bands;
  bool open = false;
  const std::vector<SettingsInForce>& in_force = timeline.In_Force();
  for (size_t i = 0; i < in_force.size(); ++i) {
    const SettingsInForce& settings = in_force[i];
    const Moment at = day.settings[i].at;
    // A repeated line for the open band's map changes nothing, so the band keeps the wait_time of
    // its first line. Lines for A at 100 and 200, B at 300 and idle at 400 give A from 100 to 300
    // and B from 300 to 400.
    if (open && settings.known && bands.back().map == settings.map) continue;
    if (open) bands.back().to = at;
    open = settings.known;
    if (open) bands.push_back(MapBand{settings.map, at, last, settings.wait_time});
  }
  return bands;
}

}  // namespace

SettingsInForce Settings_At(const DayLog& day, Moment at) { return SettingsTimeline(day).At(at); }

DaySummary Summarise_Day(const DayLog& day) {
  DaySummary summary;
  const SettingsTimeline timeline(day);
  // Holds positions, not pointers, because players grows and may move its elements.
  std::map<std::string, size_t> by_name;
  // Players in the order of their first line.
  struct Entry {
    size_t order;
    bool report;
    size_t index;
  };
  std::vector<Entry> entries;
  for (size_t i = 0; i < day.reports.size(); ++i)
    entries.push_back({day.reports[i].order, true, i});
  for (size_t i = 0; i < day.actions.size(); ++i) {
    entries.push_back({day.actions[i].order, false, i});
  }
  // A server line becomes either a report or an action, so no two orders from one reading are
  // equal and a plain sort suffices.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (const Entry& entry : entries) {
    const std::string& name =
        entry.report ? day.reports[entry.index].line.name : day.actions[entry.index].line.name;
    auto [found, added] = by_name.emplace(name, summary.players.size());
    if (added) {
      summary.players.push_back(PlayerDay{});
      summary.players.back().name = name;
    }
    PlayerDay& player = summary.players[found->second];
    (entry.report ? player.reports : player.actions).push_back(entry.index);
  }
  // Reports and actions stand in file order, not surely in time order, so first and last are
  // searched for. Unread lines play no part.
  std::vector<Moment> moments;
  for (const DayReport& report : day.reports) moments.push_back(report.at);
  for (const DayAction& action : day.actions) moments.push_back(action.at);
  for (const DaySettings& settings : day.settings) moments.push_back(settings.at);
  if (!moments.empty()) {
    summary.empty = false;
    summary.first = *std::min_element(moments.begin(), moments.end());
    summary.last = *std::max_element(moments.begin(), moments.end());
  }
  for (PlayerDay& player : summary.players) {
    Summarise_Player(day, timeline, player);
    PlayerPart& totals = summary.totals;
    totals.reports += player.day.reports;
    totals.runs += player.day.runs;
    totals.actions += player.day.actions;
    totals.pages_due += player.day.pages_due;
    totals.pages_unknown += player.day.pages_unknown;
    Keep_Longer(totals.longest, player.day.longest);
  }
  // Comes after summary.last is known, which is the end of a band that no later line closes.
  summary.bands = Bands_Of(day, timeline, summary.last);
  return summary;
}

std::string Moment_Text(Moment at) {
  // 90061 is 1 day and 3661 seconds and gives "+1 01:01:01"; on the first day the prefix is left
  // out.
  const int64_t days = at / SECONDS_PER_DAY;
  const int64_t second = at % SECONDS_PER_DAY;
  char text[48];
  std::snprintf(text, sizeof(text), "%02d:%02d:%02d", static_cast<int>(second / 3600),
                static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
  return days > 0 ? "+" + std::to_string(days) + " " + text : std::string(text);
}

}  // namespace stillmark_host::summary
