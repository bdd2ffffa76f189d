#include "tools/stillmark-host/cli/setting_value.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "idle/report_text.h"
#include "settings/ini_values.h"
#include "settings/setting_rules.h"
#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

// The page command's fixed words before the ID.
constexpr size_t PAGE_WORD_LENGTH = sizeof("ppage ") - 1;

std::string Quoted(const std::string& text) { return "\"" + match::Printable(text) + "\""; }

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

// A comment after a value is part of the value.
std::string Comment_Hint(const std::string& written) {
  return written.find(';') != std::string::npos ? " (a comment goes on a line of its own)" : "";
}

std::vector<std::string> Choices(const SettingKey& key) {
  std::vector<std::string> words;
  std::istringstream list(key.rule.choices);
  for (std::string word; std::getline(list, word, ',');) words.push_back(word);
  return words;
}

// "a, b or c" (or "a, b and c").
std::string Choice_List(const SettingKey& key, const char* last_joint = " or ") {
  const std::vector<std::string> words = Choices(key);
  std::string list;
  for (size_t i = 0; i < words.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == words.size() ? last_joint : ", ") + words[i];
  }
  return list;
}

bool Is_Choice(const SettingKey& key, const std::string& value) {
  for (const std::string& word : Choices(key)) {
    if (word == value) return true;
  }
  return false;
}

// The names of a list as they are compared: without the blanks around them.
std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> names;
  std::istringstream parts(list);
  for (std::string part; std::getline(parts, part, ',');) {
    const size_t begin = part.find_first_not_of(" \t");
    if (begin == std::string::npos) continue;
    names.push_back(part.substr(begin, part.find_last_not_of(" \t") - begin + 1));
  }
  return names;
}

void Read_Integer(const SettingKey& key, const std::string& written, const std::string& fallback,
                  ValueReading& reading) {
  const std::string name = std::string(key.name) + " = " + written;
  int32_t value = 0;
  if (!Parse_Ini_Int(written.c_str(), value)) {
    reading.findings.push_back(name + ": not a whole number; " + fallback + " applies" +
                               Comment_Hint(written));
    return;
  }
  reading.gives_value = true;
  reading.value = std::to_string(value);
  // What the number the plug-in reads is written as: a sign and digits.
  size_t end = written[0] == '+' || written[0] == '-' ? 1 : 0;
  while (end < written.size() && Is_Digit(written[end])) ++end;
  const std::string digits = written.substr(0, end);
  if (end < written.size()) {
    reading.findings.push_back(name + ": not a whole number; the plug-in reads " + reading.value +
                               " and ignores \"" + written.substr(end) + "\"" +
                               Comment_Hint(written));
  }
  const long long exact = std::strtoll(digits.c_str(), nullptr, 10);
  if (exact != value) {
    reading.findings.push_back(name + ": beyond the range of a whole number (" +
                               std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX) +
                               "); the plug-in reads " + reading.value);
  }
  const SettingRule& rule = key.rule;
  if (rule.below_least != BelowLeast::NO_LEAST && value < rule.least) {
    const std::string least = std::to_string(rule.least);
    if (rule.below_least == BelowLeast::TAKEN_AS_LEAST) {
      reading.findings.push_back(name + ": below " + least + "; the plug-in takes " + least);
    } else if (rule.least == 0) {
      reading.findings.push_back(
          name + ": negative; a count must be 0 or more" +
          (rule.below_least == BelowLeast::TAKES_DEFAULT
               ? "; the plug-in takes the default " + std::string(key.default_value)
               : std::string()));
    } else {
      reading.findings.push_back(name + ": below " + least + "; it must be " + least + " or more");
    }
  }
}

void Read_Boolean(const SettingKey& key, const std::string& written, const std::string& fallback,
                  ValueReading& reading) {
  bool value = false;
  if (!Parse_Ini_Bool(written.c_str(), value)) {
    reading.findings.push_back(std::string(key.name) + " = " + written +
                               ": not true or false (true, yes, on, 1 or false, no, off, 0); " +
                               fallback + " applies" + Comment_Hint(written));
    return;
  }
  reading.gives_value = true;
  reading.value = value ? "true" : "false";
}

// The page text without its placeholders ({idle_seconds}, {seconds_left}),
// and how many it holds: each becomes a number (or nothing) in the page.
std::string Without_Placeholders(const std::string& text, size_t& placeholders) {
  std::string fixed;
  placeholders = 0;
  for (size_t at = 0; at < text.size();) {
    const bool placeholder =
        text.compare(at, 14, "{idle_seconds}") == 0 || text.compare(at, 14, "{seconds_left}") == 0;
    if (placeholder) {
      ++placeholders;
      at += 14;
    } else {
      fixed += text[at++];
    }
  }
  return fixed;
}

// A page with placeholders goes out whole or not at all: with IDs up to 999,
// how many digits its numbers may have.
void Page_Number_Finding(const std::string& name, size_t fixed, size_t numbers,
                         ValueReading& reading) {
  // Up to a million seconds (eleven days) a number has at most 6 digits.
  constexpr size_t DIGITS_EXPECTED = 6;
  const size_t room = Page_Text_Room(3);
  if (fixed + numbers * DIGITS_EXPECTED <= room) return;
  const std::string rule =
      "; a page with {idle_seconds} or {seconds_left} is sent only whole, "
      "within its " +
      std::to_string(IDLE_PAGE_BYTES - 1) + " characters";
  if (fixed > room) {
    // Not even with its numbers empty from the first ID with this many digits on.
    size_t digits = 1;
    while (Page_Text_Room(digits) >= fixed) ++digits;
    const std::string from = digits == 1
                                 ? "for every player"
                                 : "for players from ID 1" + std::string(digits - 1, '0') + " on";
    reading.findings.push_back(name + ": " + std::to_string(fixed) +
                               " characters besides its placeholders" + rule +
                               ": it is never sent " + from);
    return;
  }
  reading.findings.push_back(name + ": " + std::to_string(fixed) +
                             " characters besides its placeholders" + rule +
                             ": with IDs up to 999 it is sent while its numbers have at most " +
                             std::to_string((room - fixed) / numbers) + " digits each");
}

void Read_Text(const SettingKey& key, const std::string& written, ValueReading& reading) {
  const std::string name = key.name;
  reading.gives_value = true;
  constexpr size_t TEXT_LIMIT = SETTINGS_TEXT_LIMIT;
  reading.value = written.substr(0, TEXT_LIMIT);
  if (written.size() > TEXT_LIMIT) {
    reading.findings.push_back(name + ": " + std::to_string(written.size()) +
                               " characters; the plug-in reads only the first " +
                               std::to_string(TEXT_LIMIT));
  }
  if (written.find(';') != std::string::npos) {
    reading.findings.push_back(name +
                               ": holds \";\"; the host keeps it and what follows as part "
                               "of the text (a comment goes on a line of its own)");
  }
  if (written.size() >= 2 && (written[0] == '"' || written[0] == '\'') &&
      written.back() == written[0]) {
    reading.findings.push_back(name +
                               ": in quotes; the host's INI reader keeps them as part of the "
                               "text, the system's INI reader drops them");
  }
  switch (key.rule.text) {
    case TextKind::PAGE_TEXT: {
      size_t numbers = 0;
      const std::string fixed = Without_Placeholders(reading.value, numbers);
      if (numbers > 0) {
        Page_Number_Finding(name, fixed.size(), numbers, reading);
        break;
      }
      const size_t length = reading.value.size();
      if (length <= Page_Text_Room(3)) break;
      // The page is cut from the first ID with this many digits on.
      size_t digits = 1;
      while (Page_Text_Room(digits) >= length) ++digits;
      const std::string from = digits == 1
                                   ? "for every player"
                                   : "for players from ID 1" + std::string(digits - 1, '0') + " on";
      reading.findings.push_back(
          name + ": " + std::to_string(length) + " characters; a page (\"ppage <ID> <text>\") " +
          "carries " + std::to_string(IDLE_PAGE_BYTES - 1) + " characters, which leaves " +
          std::to_string(Page_Text_Room(1)) + " for the text with IDs 1 to 9, " +
          std::to_string(Page_Text_Room(2)) + " with 10 to 99, " +
          std::to_string(Page_Text_Room(3)) + " with 100 to 999: this text is cut " + from);
      break;
    }
    case TextKind::CHOICE:
      if (!Is_Choice(key, reading.value)) {
        reading.findings.push_back(name + " = " + written + ": not " + Choice_List(key) +
                                   "; the default " + key.default_value + " applies");
      }
      break;
    case TextKind::CHOICE_LIST:
      if (Choice_Set(key.rule.choices, reading.value.c_str()) == 0) {
        reading.findings.push_back(name + " = " + written + ": not a list of " +
                                   Choice_List(key, " and ") + "; the default " +
                                   key.default_value + " applies");
      }
      break;
    case TextKind::CONSOLE_ACTION:
      if (!reading.value.empty() && !Is_Console_Action(reading.value)) {
        reading.findings.push_back(name + " = " + written + ": " + key.rule.refusal);
      }
      break;
    case TextKind::ANY:
    case TextKind::NAME_LIST:
      break;
  }
}

}  // namespace

size_t Page_Text_Room(size_t id_digits) {
  // "ppage ", the ID and one blank before the text.
  return IDLE_PAGE_BYTES - 1 - PAGE_WORD_LENGTH - id_digits - 1;
}

// The plug-in's own rule; a text with a NUL in it is read up to the NUL, as
// the plug-in reads it.
bool Is_Console_Action(const std::string& command) { return Is_Player_Action(command.c_str()); }

ValueReading Read_Written_Value(const SettingKey& key, const std::string& written,
                                const std::string& fallback) {
  ValueReading reading;
  switch (key.type) {
    case KeyType::INTEGER:
      Read_Integer(key, written, fallback, reading);
      break;
    case KeyType::BOOLEAN:
      Read_Boolean(key, written, fallback, reading);
      break;
    case KeyType::TEXT:
      Read_Text(key, written, reading);
      break;
  }
  return reading;
}

std::string Default_Value(const SettingKey& key) {
  return Read_Written_Value(key, key.default_value, "").value;
}

namespace {

// An integer value as the plug-in takes it: below the key's least value, the
// least value or the default, as the rule says.
int32_t Taken_Number(const SettingKey& key, const std::string& value) {
  const auto number = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
  const SettingRule& rule = key.rule;
  if (rule.below_least == BelowLeast::NO_LEAST || number >= rule.least) return number;
  if (rule.below_least == BelowLeast::TAKEN_AS_LEAST) return rule.least;
  return static_cast<int32_t>(std::strtol(key.default_value, nullptr, 10));
}

}  // namespace

std::string Seconds_Beside(const SettingKey& key, const std::string& value,
                           const SettingKey& wait_time_key, const std::string& wait_time) {
  if (!key.status.seconds || key.type != KeyType::INTEGER) return "";
  const int32_t count = Taken_Number(key, value);
  if (count == 0 && key.rule.zero_means[0] != '\0') return "";
  const int32_t seconds_apart = Taken_Number(wait_time_key, wait_time);
  return ", " + std::to_string(Count_Seconds(count, seconds_apart)) + " seconds at wait_time " +
         std::to_string(seconds_apart);
}

std::string Plain_Value(const SettingKey& key, const std::string& value) {
  return key.type == KeyType::TEXT ? Quoted(value) : value;
}

std::string Shown_Value(const SettingKey& key, const std::string& value) {
  switch (key.type) {
    case KeyType::INTEGER: {
      const long number = std::strtol(value.c_str(), nullptr, 10);
      const SettingRule& rule = key.rule;
      if (rule.below_least == BelowLeast::TAKEN_AS_LEAST && number < rule.least) {
        return std::to_string(rule.least) + " (written " + value + ", taken as " +
               std::to_string(rule.least) + ")";
      }
      if (rule.below_least == BelowLeast::TAKES_DEFAULT && number < rule.least) {
        return std::string(key.default_value) + " (written " + value + ", taken as the default " +
               key.default_value + ")";
      }
      if (number == 0 && rule.zero_means[0] != '\0') return value + " (" + rule.zero_means + ")";
      return value;
    }
    case KeyType::BOOLEAN:
      return value;
    case KeyType::TEXT:
      break;
  }
  const std::string quoted = Quoted(value);
  switch (key.rule.text) {
    case TextKind::CHOICE:
      if (!Is_Choice(key, value)) {
        return quoted + " (not " + Choice_List(key) + ": taken as " + key.default_value + ")";
      }
      return quoted;
    case TextKind::CHOICE_LIST:
      if (Choice_Set(key.rule.choices, value.c_str()) == 0) {
        return quoted + " (not a list of " + Choice_List(key, " and ") + ": taken as " +
               key.default_value + ")";
      }
      return quoted;
    case TextKind::CONSOLE_ACTION:
      if (value.empty()) return quoted + " (off)";
      if (!Is_Console_Action(value)) return quoted + " (off: not exactly one %d)";
      return quoted;
    case TextKind::NAME_LIST: {
      const size_t count = Names(value).size();
      if (count == 0) return quoted + " (nobody)";
      return quoted + " (" + std::to_string(count) + (count == 1 ? " name)" : " names)");
    }
    case TextKind::ANY:
    case TextKind::PAGE_TEXT:
      break;
  }
  return quoted;
}

}  // namespace stillmark_host::cli
