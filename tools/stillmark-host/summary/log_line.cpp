#include "tools/stillmark-host/summary/log_line.h"

#include <algorithm>
#include <limits>

#include "settings/settings_table.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::summary {

namespace {

bool Starts_With(const std::string& text, size_t at, const char* prefix) {
  return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Reads a text from left to right; every step either matches and moves on or
// leaves the reader where it was and says no.
class Cursor {
 public:
  Cursor(const std::string& text, size_t at = 0) : text_(text), at_(at) {}

  bool Literal(const char* word) {
    if (!Starts_With(text_, at_, word)) return false;
    at_ += std::char_traits<char>::length(word);
    return true;
  }
  // A decimal count of 0 or more that fits 32 bits.
  bool Count(int32_t& value) {
    size_t end = at_;
    int64_t number = 0;
    while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') {
      number = number * 10 + (text_[end] - '0');
      if (number > std::numeric_limits<int32_t>::max()) return false;
      ++end;
    }
    if (end == at_) return false;
    value = static_cast<int32_t>(number);
    at_ = end;
    return true;
  }
  // A whole number, possibly negative.
  bool Number(int32_t& value) {
    const size_t start = at_;
    const bool negative = Literal("-");
    if (!Count(value)) {
      at_ = start;
      return false;
    }
    if (negative) value = -value;
    return true;
  }
  bool Flag(bool& value) {
    if (Literal("true")) {
      value = true;
    } else if (Literal("false")) {
      value = false;
    } else {
      return false;
    }
    return true;
  }
  // Everything up to the first `end` (not taken), which must come.
  bool Up_To(const char* end, std::string& taken) {
    const size_t found = text_.find(end, at_);
    if (found == std::string::npos) return false;
    taken = text_.substr(at_, found - at_);
    at_ = found;
    return true;
  }
  bool At_End() const { return at_ == text_.size(); }
  size_t At() const { return at_; }

 private:
  const std::string& text_;
  size_t at_;
};

constexpr const char REPORT_START[] = "[AFK] ";
constexpr const char REPORT_END[] = " hasn't changed.";

// The pieces after the name's "'s", in their order, the whole rest read.
bool Read_Pieces(const std::string& rest, ReportLine& report) {
  Cursor cursor(rest);
  report.position = report.score = report.facing = report.shots = NO_COUNT;
  report.near_building.clear();
  report.score_value.clear();
  if (cursor.Literal(" position(count: ")) {
    if (!cursor.Count(report.position)) return false;
    if (cursor.Literal(", near ")) {
      std::string building;
      if (!cursor.Up_To(")", building) || building.empty()) return false;
      report.near_building = ", near " + building;
    }
    if (!cursor.Literal(")")) return false;
  }
  if (cursor.Literal(" score(")) {
    if (!cursor.Up_To(", count: ", report.score_value) || report.score_value.empty()) return false;
    if (!cursor.Literal(", count: ") || !cursor.Count(report.score) || !cursor.Literal(")")) {
      return false;
    }
  }
  if (cursor.Literal(" facing(count: ")) {
    if (!cursor.Count(report.facing) || !cursor.Literal(")")) return false;
  }
  if (cursor.Literal(" shots fired with infantry(count: ")) {
    if (!cursor.Count(report.shots) || !cursor.Literal(")")) return false;
  }
  // Shots alone never make a report.
  const bool idle_piece =
      report.position != NO_COUNT || report.score != NO_COUNT || report.facing != NO_COUNT;
  return cursor.At_End() && idle_piece;
}

ServerLineKind Read_Report(const std::string& message, ReportLine& report, std::string& why) {
  const size_t start = sizeof(REPORT_START) - 1;
  const size_t end_length = sizeof(REPORT_END) - 1;
  if (message.size() < start + end_length ||
      message.compare(message.size() - end_length, end_length, REPORT_END) != 0) {
    why = "a report line that does not end in \"" + std::string(REPORT_END) + "\" (cut?)";
    return ServerLineKind::UNREADABLE;
  }
  const std::string body = message.substr(start, message.size() - end_length - start);
  // The pieces hold no "'s": only the last "'s" after which the rest reads
  // as pieces can end the name, whatever the name holds.
  for (size_t at = body.rfind("'s"); at != std::string::npos;
       at = at == 0 ? std::string::npos : body.rfind("'s", at - 1)) {
    if (Read_Pieces(body.substr(at + 2), report)) {
      report.name = body.substr(0, at);
      return ServerLineKind::REPORT;
    }
  }
  why = "a report line whose pieces do not read";
  return ServerLineKind::UNREADABLE;
}

constexpr const char ACTION_START[] = "Stillmark ran the action for ";

// "after K report(s) in a row: COMMAND" from the cursor on.
bool Read_Action_Rest(Cursor cursor, const std::string& message, ActionLine& action) {
  int32_t reports = 0;
  if (!cursor.Literal(" after ") || !cursor.Count(reports)) return false;
  if (!cursor.Literal(reports == 1 ? " report in a row: " : " reports in a row: ")) return false;
  action.reports = reports;
  action.command = message.substr(cursor.At());
  return true;
}

ServerLineKind Read_Action(const std::string& message, ActionLine& action, std::string& why) {
  const size_t start = sizeof(ACTION_START) - 1;
  // "NAME (player N) after ...": the name is the player's own text and may
  // hold this very pattern, the command is the operator's: the last split
  // that reads is the name's end.
  for (size_t at = message.rfind(" (player "); at != std::string::npos && at >= start;
       at = message.rfind(" (player ", at - 1)) {
    Cursor cursor(message, at);
    int32_t id = 0;
    if (cursor.Literal(" (player ") && cursor.Count(id) && cursor.Literal(")") &&
        Read_Action_Rest(cursor, message, action)) {
      action.name = message.substr(start, at - start);
      action.player_id = id;
      return ServerLineKind::ACTION;
    }
  }
  Cursor cursor(message, start);
  int32_t id = 0;
  if (cursor.Literal("player ") && cursor.Count(id) && Read_Action_Rest(cursor, message, action)) {
    action.name = "player " + std::to_string(id);
    action.player_id = id;
    return ServerLineKind::ACTION;
  }
  why = "an action line that does not read";
  return ServerLineKind::UNREADABLE;
}

// The values from "wait_time=" on, as the status line writes them: wait_time
// first, pm_afk_marked_player before the page text, page_after after it. The
// values are read by their keys, so that a key added among them changes
// nothing. Every text in them is the operator's own, from stillmark.ini.
bool Read_Values(const std::string& text, size_t from, SettingsLine& settings) {
  const size_t at = Starts_With(text, from, "wait_time=") ? from : text.find(" wait_time=", from);
  if (at == std::string::npos) return false;
  Cursor cursor(text, at == from ? at : at + 1);
  if (!cursor.Literal("wait_time=") || !cursor.Number(settings.wait_time)) return false;
  const char page_key[] = " pm_marked_player_string=\"";
  const size_t page = text.find(page_key, cursor.At());
  if (page == std::string::npos) return false;
  const size_t afk = text.find(" pm_afk_marked_player=", cursor.At());
  if (afk == std::string::npos || afk > page) return false;
  Cursor flag(text, afk + 1);
  if (!flag.Literal("pm_afk_marked_player=") || !flag.Flag(settings.pm_afk_marked_player)) {
    return false;
  }
  // After the page text, which may hold anything: past its closing quote
  // where the next value follows as written today.
  const size_t page_text = page + sizeof(page_key) - 1;
  const size_t closed = text.find("\" report_when=", page_text);
  const size_t after = text.find(" page_after=", closed == std::string::npos ? page_text : closed);
  if (after == std::string::npos) return false;
  Cursor count(text, after + 1);
  return count.Literal("page_after=") && count.Number(settings.page_after);
}

constexpr const char STILLMARK_START[] = "Stillmark ";

// "Stillmark VERSION: " at the start of a message: where the rest starts, or npos.
size_t After_Stillmark(const std::string& message) {
  if (!Starts_With(message, 0, STILLMARK_START)) return std::string::npos;
  const size_t version = sizeof(STILLMARK_START) - 1;
  const size_t colon = message.find(": ", version);
  if (colon == std::string::npos || colon == version) return std::string::npos;
  if (message.find(' ', version) < colon) return std::string::npos;
  return colon + 2;
}

bool Ends_With(const std::string& text, const char* end) {
  const size_t length = std::char_traits<char>::length(end);
  return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

SettingsLine::Console Console_Of(const std::string& left_out) {
  if (left_out == "all") return SettingsLine::Console::LEFT_OUT;
  size_t at = 0;
  while (at <= left_out.size()) {
    size_t end = left_out.find(", ", at);
    if (end == std::string::npos) end = left_out.size();
    if (left_out.compare(at, end - at, "Host_Console_Input") == 0) {
      return SettingsLine::Console::LEFT_OUT;
    }
    at = end + 2;
  }
  return SettingsLine::Console::BOUND;
}

// "host build N; bindings left out: LIST; ADDRESS FILE; settings from SOURCE,
// map section NAME; wait_time=..." (or ", no map section; "). The address
// file's piece ("no stillmark_addresses.ini", "stillmark_addresses.ini: bound
// ...") follows the list after "; " and names bindings too: the list ends there.
bool Read_Status(const std::string& message, size_t from, SettingsLine& settings) {
  Cursor cursor(message, from);
  std::string build;
  std::string left_out;
  if (!cursor.Up_To("; bindings left out: ", build) || !cursor.Literal("; bindings left out: ") ||
      !cursor.Up_To("; settings from ", left_out) || !cursor.Literal("; settings from ")) {
    return false;
  }
  left_out.resize(std::min(left_out.size(), left_out.find("; ")));
  settings.kind = SettingsLine::Kind::STATUS;
  settings.console = Console_Of(left_out);
  const size_t named = message.find(", map section ", cursor.At());
  const size_t unnamed = message.find(", no map section; ", cursor.At());
  settings.map.clear();
  size_t values = 0;
  if (named != std::string::npos && (unnamed == std::string::npos || named < unnamed)) {
    Cursor map(message, named);
    if (!map.Literal(", map section ") || !map.Up_To("; wait_time=", settings.map)) return false;
    if (settings.map.empty()) return false;
    values = map.At() + 2;
  } else if (unnamed != std::string::npos) {
    values = unnamed + std::char_traits<char>::length(", no map section; ");
  } else {
    return false;
  }
  return Read_Values(message, values, settings);
}

// "map NAME; ... wait_time=...": the line at a change of map.
bool Read_Map(const std::string& message, size_t from, SettingsLine& settings) {
  Cursor cursor(message, from);
  settings.kind = SettingsLine::Kind::MAP;
  settings.console = SettingsLine::Console::NOT_SAID;
  if (!cursor.Literal("map ") || !cursor.Up_To("; ", settings.map) || settings.map.empty()) {
    return false;
  }
  return Read_Values(message, cursor.At(), settings);
}

}  // namespace

bool Read_Stamp(const std::string& line, int& second_of_day, std::string& rest) {
  if (line.size() < 11 || line[0] != '[' || line[3] != ':' || line[6] != ':' || line[9] != ']' ||
      line[10] != ' ') {
    return false;
  }
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    const char high = line[1 + 3 * i];
    const char low = line[2 + 3 * i];
    if (high < '0' || high > '9' || low < '0' || low > '9') return false;
    parts[i] = (high - '0') * 10 + (low - '0');
  }
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  second_of_day = parts[0] * 3600 + parts[1] * 60 + parts[2];
  rest = line.substr(11);
  return true;
}

ServerLineKind Read_Server_Message(const std::string& message, ReportLine& report,
                                   ActionLine& action, std::string& why) {
  if (Starts_With(message, 0, REPORT_START)) return Read_Report(message, report, why);
  if (Starts_With(message, 0, ACTION_START)) return Read_Action(message, action, why);
  why = "neither a report line nor an action line";
  return ServerLineKind::UNREADABLE;
}

GameLineKind Read_Game_Message(const std::string& text, SettingsLine& settings, std::string& why) {
  const size_t blank = text.find(' ');
  if (blank == std::string::npos || blank == 0) return GameLineKind::OTHER;
  const std::string message = text.substr(blank + 1);
  for (const SettingKey& key : SETTING_KEYS) {
    if (key.rule.text == TextKind::PAGE_TEXT &&
        message == std::string(key.name) + " is not set: " + key.rule.not_set) {
      return GameLineKind::NO_PAGE_TEXT;
    }
  }
  const size_t rest = After_Stillmark(message);
  if (rest == std::string::npos) return GameLineKind::OTHER;
  settings = SettingsLine{};
  if (Ends_With(message, "; the plug-in stays idle")) {
    settings.kind = SettingsLine::Kind::IDLE;
    return GameLineKind::SETTINGS;
  }
  if (Starts_With(message, rest, "map ")) {
    if (Read_Map(message, rest, settings)) return GameLineKind::SETTINGS;
    why = "a map line of Stillmark's whose map or values do not read";
    return GameLineKind::UNREADABLE;
  }
  if (Read_Status(message, rest, settings)) return GameLineKind::SETTINGS;
  why = "a line of Stillmark's that reads as no status or map line";
  return GameLineKind::UNREADABLE;
}

}  // namespace stillmark_host::summary
