/*
 * Turns server and game logs into one DayLog. Read_Day_Log loads the files and hands their texts
 * to Read_Day_Texts, which has Place_On_Days work out the files' days from their names and sort
 * them, then reads them one after another. Read_Stamped_Lines takes the time stamp off a line and
 * passes the rest to a callback that files it by kind. A line's moment is its file's day plus its
 * stamp, so days must be placed before lines are read. Only the settings are sorted by moment at
 * the end; reports and actions keep reading order.
 */
#include "tools/stillmark-host/summary/day_log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "simhost/process/system_clock.h"
#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::summary {

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;

// month must be 1 to 12, as it indexes the table. Years divisible by 100 are leap years only when
// 400 divides them too: February has 29 days in 2000 and 28 in 1900.
int Days_In_Month(int64_t year, int64_t month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// Digits only, at most `most` of them.
bool Digits(const std::string& text, size_t most, int64_t& value) {
  // The limit keeps value far from overflow, and empty text is refused rather than read as 0.
  if (text.empty() || text.size() > most) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// One file's lines, split at "\n", a "\r" before it dropped. A last line
// without its newline is a line too.
std::vector<std::string> Lines_Of(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // Steps over the newline. Text that ends in one adds no empty line at the end: "a\n\nb\n"
    // gives a, an empty line and b.
    at = end + 1;
  }
  return lines;
}

struct PlacedText {
  const LogText* log;
  int64_t day;  // days after the first day
};

// The files in the order of their days, as given within a day.
bool Place_On_Days(const std::vector<const LogText*>& logs, std::vector<PlacedText>& placed,
                   DayLog& day, std::string& error) {
  std::vector<int64_t> numbers;
  std::vector<std::string> dates;
  const LogText* undated = nullptr;
  const LogText* dated = nullptr;
  for (const LogText* log : logs) {
    int64_t number = 0;
    std::string date;
    // Only the last part of the path counts, so an underscore or a date in a folder name has no
    // effect.
    const std::string name = std::filesystem::path(log->name).filename().string();
    if (Date_Of_Log_Name(name, number, date)) {
      dated = log;
    } else {
      undated = log;
      number = 0;
    }
    numbers.push_back(number);
    dates.push_back(date);
  }
  // If no name carries a date, all numbers are 0 and the files share one day. A mix has to fail,
  // because the 0 of an undated file would count as the earliest day and push the dated files far
  // away from it.
  if (dated != nullptr && undated != nullptr) {
    error = "cannot place " + undated->name + " on a day: its name carries no date (as " +
            "tarlog_M-D-YYYY.txt does) while " + dated->name + "'s does";
    return false;
  }
  int64_t first = 0;
  if (!numbers.empty()) first = *std::min_element(numbers.begin(), numbers.end());
  // Days count from the earliest file and gaps keep their length: numbers 102, 100, 102 become 2,
  // 0, 2. The sort is stable, so the second file moves to the front and the other two stay in
  // their given order.
  for (size_t i = 0; i < logs.size(); ++i) placed.push_back({logs[i], numbers[i] - first});
  std::stable_sort(placed.begin(), placed.end(),
                   [](const PlacedText& a, const PlacedText& b) { return a.day < b.day; });
  if (dated == nullptr) return true;
  // The dates of the days, in order, each once (8-05 and 8-5 are one day).
  std::vector<std::pair<int64_t, std::string>> days;
  for (size_t i = 0; i < logs.size(); ++i) days.emplace_back(numbers[i], dates[i]);
  std::stable_sort(days.begin(), days.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // unique drops only neighbours, hence the sort before it; of two spellings of a day the first
  // given stays.
  days.erase(std::unique(days.begin(), days.end(),
                         [](const auto& a, const auto& b) { return a.first == b.first; }),
             days.end());
  for (const auto& entry : days) day.dates.push_back(entry.second);
  return true;
}

// Every line of a file: counted, its stamp read (a line without one is not
// read), then the rest handed to read with the line's place and moment.
template <typename ReadRest>
void Read_Stamped_Lines(const PlacedText& file, size_t& counted, DayLog& day, ReadRest read) {
  const std::vector<std::string> lines = Lines_Of(file.log->text);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Counted before read is called, because the server callback uses the running count as order:
    // it starts at 1 and goes on across files, unlike the line number in place. Lines without a
    // stamp use up a number too.
    ++counted;
    LogPlace place{file.log->name, i + 1};
    int second = 0;
    std::string rest;
    if (!Read_Stamp(lines[i], second, rest)) {
      day.unread.push_back(
          {std::move(place), lines[i].empty() ? "an empty line" : "no [hh:mm:ss] stamp"});
      continue;
    }
    // A stamp of 00:00:05 in a file of day 1 gives 86400 + 5 = 86405.
    read(std::move(place), file.day * SECONDS_PER_DAY + second, rest);
  }
}

void Read_Server_Text(const PlacedText& file, DayLog& day) {
  Read_Stamped_Lines(
      file, day.server_lines, day, [&day](LogPlace place, Moment at, const std::string& message) {
        ReportLine report;
        ActionLine action;
        std::string why;
        switch (Read_Server_Message(message, report, action, why)) {
          case ServerLineKind::REPORT:
            day.reports.push_back({at, day.server_lines, std::move(place), std::move(report)});
            break;
          case ServerLineKind::ACTION:
            day.actions.push_back({at, day.server_lines, std::move(place), std::move(action)});
            break;
          case ServerLineKind::UNREADABLE:
            day.unread.push_back({std::move(place), why});
            break;
        }
      });
}

// no_page_text lives in the callback, so it lasts from line to line and starts false for each
// file. A NO_PAGE_TEXT line marks the next settings line only, whatever other lines lie between.
void Read_Game_Text(const PlacedText& file, DayLog& day) {
  Read_Stamped_Lines(
      file, day.game_lines, day,
      [&day, no_page_text = false](LogPlace place, Moment at, const std::string& text) mutable {
        SettingsLine settings;
        std::string why;
        switch (Read_Game_Message(text, settings, why)) {
          case GameLineKind::NO_PAGE_TEXT:
            // Said by the load, before its status line.
            no_page_text = true;
            ++day.other_game_lines;
            break;
          case GameLineKind::SETTINGS:
            settings.page_text_set = !no_page_text;
            no_page_text = false;
            day.settings.push_back({at, std::move(place), settings});
            break;
          case GameLineKind::OTHER:
            ++day.other_game_lines;
            break;
          case GameLineKind::UNREADABLE:
            day.unread.push_back({std::move(place), why});
            break;
        }
      });
}

}  // namespace

// Takes the text between the last underscore and .txt. In tarlog_8-5-2011.txt that is 8-5-2011,
// split at its first two dashes. The two results are written only on success.
bool Date_Of_Log_Name(const std::string& file_name, int64_t& day_number, std::string& date) {
  const std::string suffix = ".txt";
  if (file_name.size() <= suffix.size() ||
      file_name.compare(file_name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  const size_t underscore = file_name.rfind('_');
  if (underscore == std::string::npos) return false;
  const std::string text =
      file_name.substr(underscore + 1, file_name.size() - suffix.size() - underscore - 1);
  const size_t first = text.find('-');
  const size_t second = first == std::string::npos ? first : text.find('-', first + 1);
  if (second == std::string::npos) return false;
  int64_t month = 0;
  int64_t day = 0;
  int64_t year = 0;
  // Month and day may have one or two digits, the year exactly four, so 8-5-11 is refused. A third
  // dash falls into the year part and fails there as well.
  if (!Digits(text.substr(0, first), 2, month) ||
      !Digits(text.substr(first + 1, second - first - 1), 2, day) ||
      !Digits(text.substr(second + 1), 4, year) || text.size() - second - 1 != 4) {
    return false;
  }
  if (month < 1 || month > 12 || day < 1 || day > Days_In_Month(year, month)) return false;
  day_number = Days_Of(year, month, day);
  date = text;
  return true;
}

bool Read_Day_Texts(const std::vector<LogText>& server_logs, const std::vector<LogText>& game_logs,
                    DayLog& day, std::string& error) {
  day = DayLog{};
  day.game_log_given = !game_logs.empty();
  std::vector<const LogText*> all;
  for (const LogText& log : server_logs) all.push_back(&log);
  for (const LogText& log : game_logs) all.push_back(&log);
  std::vector<PlacedText> placed;
  if (!Place_On_Days(all, placed, day, error)) return false;
  for (const PlacedText& file : placed) {
    const bool server =
        file.log >= server_logs.data() && file.log < server_logs.data() + server_logs.size();
    if (server) {
      Read_Server_Text(file, day);
    } else {
      Read_Game_Text(file, day);
    }
  }
  // The look-up by moment in the summary is a binary search and needs this order, which several
  // game logs of one day may not give by themselves.
  std::stable_sort(day.settings.begin(), day.settings.end(),
                   [](const DaySettings& a, const DaySettings& b) { return a.at < b.at; });
  return true;
}

bool Read_Day_Log(const std::vector<std::string>& server_logs,
                  const std::vector<std::string>& game_logs, DayLog& day, std::string& error) {
  std::vector<LogText> server_texts;
  std::vector<LogText> game_texts;
  for (const auto* list : {&server_logs, &game_logs}) {
    for (const std::string& path : *list) {
      // The path serves as the name, for the date and for the places in the result. An unreadable
      // file ends the work before day is touched.
      LogText log{path, {}};
      if (!match::Read_Whole_File(path, log.text)) {
        error = "cannot read " + path;
        return false;
      }
      (list == &server_logs ? server_texts : game_texts).push_back(std::move(log));
    }
  }
  return Read_Day_Texts(server_texts, game_texts, day, error);
}

}  // namespace stillmark_host::summary
