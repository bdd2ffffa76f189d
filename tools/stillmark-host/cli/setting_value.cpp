/*
 * Turns the text written for a setting into the value the plug-in holds, the findings about it and
 * the form an operator is shown. Read_Written_Value picks a reader by the key's type, and each
 * reader fills one ValueReading; gives_value stays false for a number or boolean that does not
 * parse, and the caller then keeps its fallback. The value in the reading is the one before the
 * key's rule is applied. Taken_Number and Shown_Value apply the least value or the default
 * afterwards, so they expect a value that has already been read.
 */
#include "tools/stillmark-host/cli/setting_value.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "settings/ini_values.h"
#include "settings/setting_rules.h"
#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

std::string Quoted(const std::string& text) { return "\"" + match::Printable(text) + "\""; }

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

// A comment after a value is part of the value.
std::string Comment_Hint(const std::string& written) {
  return written.find(';') != std::string::npos ? " (a comment goes on a line of its own)" : "";
}

// The words are split at the commas and not trimmed, so a blank after a comma in the rule would
// become part of the next word.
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
    // The first word is tested before the last, so a single choice gets no joint. Three words are
    // joined by "", ", " and last_joint.
    list += (i == 0 ? "" : i + 1 == words.size() ? last_joint : ", ") + words[i];
  }
  return list;
}

bool Is_Choice(const SettingKey& key, const std::string& value) {
  for (const std::string& word : Choices(key)) {
    // An exact comparison: letter case and blanks count.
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
    // A part of nothing but blanks names nobody, so "a, ,b" gives two names.
    if (begin == std::string::npos) continue;
    names.push_back(part.substr(begin, part.find_last_not_of(" \t") - begin + 1));
  }
  return names;
}

// Parse_Ini_Int decides the value; the written text is then scanned again to say where it differs
// from the number read. The findings after the parse do not exclude each other, so one value can
// give several, and only a value that does not parse returns early.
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
  // If "30s" is accepted, digits is "30" and the finding quotes "s" as what is ignored.
  const std::string digits = written.substr(0, end);
  if (end < written.size()) {
    reading.findings.push_back(name + ": not a whole number; the plug-in reads " + reading.value +
                               " and ignores \"" + written.substr(end) + "\"" +
                               Comment_Hint(written));
  }
  // Read in 64 bits to compare with the 32-bit value: 3000000000 cannot equal any int32_t. Even
  // more digits do not wrap, as strtoll stops at its own limit.
  const long long exact = std::strtoll(digits.c_str(), nullptr, 10);
  if (exact != value) {
    reading.findings.push_back(name + ": beyond the range of a whole number (" +
                               std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX) +
                               "); the plug-in reads " + reading.value);
  }
  const SettingRule& rule = key.rule;
  // These findings leave reading.value as the number read. With a least value of 1 that is
  // TAKEN_AS_LEAST, a written 0 is reported here but stays "0"; Taken_Number and Shown_Value turn
  // it into 1 later.
  if (rule.below_least != BelowLeast::NO_LEAST && value < rule.least) {
    const std::string least = std::to_string(rule.least);
    if (rule.below_least == BelowLeast::TAKEN_AS_LEAST) {
      reading.findings.push_back(name + ": below " + least + "; the plug-in takes " + least);
    } else if (rule.least == 0) {
      // What the plug-in does instead is named only where the rule takes the default; for other
      // rules the finding just states the limit.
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
  // The spelling is lost on purpose of comparison and display: "yes" and "1" both end up as
  // "true".
  reading.gives_value = true;
  reading.value = value ? "true" : "false";
}

// Takes no fallback, unlike the other two readers: any text counts as a value, even an empty one.
// An unusable text on a map therefore still replaces the [General] value, and the findings for
// choices name the default as what applies.
void Read_Text(const SettingKey& key, const std::string& written, ValueReading& reading) {
  const std::string name = key.name;
  reading.gives_value = true;
  constexpr size_t TEXT_LIMIT = SETTINGS_TEXT_LIMIT;
  // A name list is read whole, however long.
  const bool whole = key.rule.text == TextKind::NAME_LIST;
  // Cut before the checks by kind below, so that they judge the text the plug-in holds; the checks
  // for ";" and quotes look at the whole written text. A text shorter than the limit comes through
  // unchanged.
  reading.value = whole ? written : written.substr(0, TEXT_LIMIT);
  if (!whole && written.size() > TEXT_LIMIT) {
    reading.findings.push_back(name + ": " + std::to_string(written.size()) +
                               " characters; the plug-in reads only the first " +
                               std::to_string(TEXT_LIMIT));
  }
  if (written.find(';') != std::string::npos) {
    reading.findings.push_back(name +
                               ": holds \";\"; the host keeps it and what follows as part "
                               "of the text (a comment goes on a line of its own)");
  }
  // At least two characters are needed, or a lone quote would count as both the opening and the
  // closing one.
  if (written.size() >= 2 && (written[0] == '"' || written[0] == '\'') &&
      written.back() == written[0]) {
    reading.findings.push_back(name +
                               ": in quotes; the host's INI reader keeps them as part of the "
                               "text, the system's INI reader drops them");
  }
  switch (key.rule.text) {
    case TextKind::PAGE_TEXT: {
      // The plug-in's own refusal, word for word: a text the longest player ID
      // would push past the console's limit.
      if (const char* refusal = Text_Refusal(key.rule, reading.value.c_str())) {
        reading.findings.push_back(name + " = " + written + ": " + refusal);
        break;
      }
      // A text the limit takes leaves room for its numbers (each placeholder
      // is longer than any number of seconds but the absurd): nothing more to say.
      break;
    }
    case TextKind::CHOICE:
      if (!Is_Choice(key, reading.value)) {
        reading.findings.push_back(name + " = " + written + ": not " + Choice_List(key) +
                                   "; the default " + key.default_value + " applies");
      }
      break;
    case TextKind::CHOICE_LIST:
      // A set of 0 marks a list that cannot be used; Shown_Value makes the same test, so finding
      // and display agree.
      if (Choice_Set(key.rule.choices, reading.value.c_str()) == 0) {
        reading.findings.push_back(name + " = " + written + ": not a list of " +
                                   Choice_List(key, " and ") + "; the default " +
                                   key.default_value + " applies");
      }
      break;
    case TextKind::CONSOLE_ACTION:
      // The plug-in's own refusal, word for word.
      if (const char* refusal = Text_Refusal(key.rule, reading.value.c_str())) {
        reading.findings.push_back(name + " = " + written + ": " + refusal);
      }
      break;
    case TextKind::NAME_LIST:
      // Each bad name gets a finding of its own, and the names stay in the value as written.
      for (const std::string& listed : Names(reading.value)) {
        if (!Is_Utf8(listed.c_str())) {
          reading.findings.push_back(name + ": the name " + Quoted(listed) +
                                     " is not UTF-8; the server compares names in UTF-8 and "
                                     "never matches it (save the file as UTF-8)");
        }
      }
      break;
    case TextKind::ANY:
      break;
  }
}

}  // namespace

// The plug-in's own rule; a text with a NUL in it is read up to the NUL, as
// the plug-in reads it.
bool Is_Console_Action(const std::string& command) { return Is_Player_Action(command.c_str()); }

ValueReading Read_Written_Value(const SettingKey& key, const std::string& written,
                                const std::string& fallback) {
  // Starts as absent and without findings, so a reader that gives up has nothing to reset.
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
  // Read like a written value, so a default takes the same form, such as "true" for a boolean. The
  // fallback text would appear in findings alone, which are dropped here, so it can be empty.
  return Read_Written_Value(key, key.default_value, "").value;
}

namespace {

// An integer value as the plug-in takes it: below the key's least value, the
// least value or the default, as the rule says.
int32_t Taken_Number(const SettingKey& key, const std::string& value) {
  // Expects the digits Read_Integer put into the reading; those came from an int32_t, so the cast
  // loses nothing.
  const auto number = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
  const SettingRule& rule = key.rule;
  if (rule.below_least == BelowLeast::NO_LEAST || number >= rule.least) return number;
  if (rule.below_least == BelowLeast::TAKEN_AS_LEAST) return rule.least;
  // The default is taken as it stands and not compared with the least value again.
  return static_cast<int32_t>(std::strtol(key.default_value, nullptr, 10));
}

}  // namespace

std::string Seconds_Beside(const SettingKey& key, const std::string& value,
                           const SettingKey& wait_time_key, const std::string& wait_time) {
  if (!key.status.seconds || key.type != KeyType::INTEGER) return "";
  const int32_t count = Taken_Number(key, value);
  // Tested after the rule is applied: a written 0 that is taken as 1 is a count of 1 here and does
  // get its seconds.
  if (count == 0 && key.rule.zero_means[0] != '\0') return "";
  // The wait time goes through its own rule too, so the seconds are worked out from the numbers in
  // effect and not from those written.
  const int32_t seconds_apart = Taken_Number(wait_time_key, wait_time);
  return ", " + std::to_string(Count_Seconds(count, seconds_apart)) + " seconds at wait_time " +
         std::to_string(seconds_apart);
}

std::string Plain_Value(const SettingKey& key, const std::string& value) {
  return key.type == KeyType::TEXT ? Quoted(value) : value;
}

// Numbers and booleans return within the first switch, and texts go on to the second. The remarks
// repeat the tests of Read_Integer and Read_Text, so a change to a rule there has to be made here
// as well.
std::string Shown_Value(const SettingKey& key, const std::string& value) {
  switch (key.type) {
    case KeyType::INTEGER: {
      const long number = std::strtol(value.c_str(), nullptr, 10);
      const SettingRule& rule = key.rule;
      if (rule.below_least == BelowLeast::TAKEN_AS_LEAST && number < rule.least) {
        return std::to_string(rule.least) + " (written " + value + ", taken as " +
               std::to_string(rule.least) + ")";
      }
      // With a least value of 1 and a default of 5, a written -2 shows as "5 (written -2, taken as
      // the default 5)".
      if (rule.below_least == BelowLeast::TAKES_DEFAULT && number < rule.least) {
        return std::string(key.default_value) + " (written " + value + ", taken as the default " +
               key.default_value + ")";
      }
      // A 0 gets here only if the least value did not replace it above, so its special meaning is
      // really in effect.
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
      // Tested first, so that an unset command reads as plainly off and not as one with a wrong
      // placeholder. The length comes last, for a command that is otherwise well formed.
      if (value.empty()) return quoted + " (off)";
      if (!Is_Console_Action(value)) return quoted + " (off: not exactly one %d)";
      if (!Text_Accepted(key.rule, value.c_str())) return quoted + " (off: too long)";
      return quoted;
    case TextKind::NAME_LIST: {
      // Counted by Names, so empty parts between commas do not add to the number.
      const size_t count = Names(value).size();
      if (count == 0) return quoted + " (nobody)";
      return quoted + " (" + std::to_string(count) + (count == 1 ? " name)" : " names)");
    }
    case TextKind::PAGE_TEXT:
      if (!Text_Accepted(key.rule, value.c_str())) return quoted + " (too long: no page is sent)";
      break;
    case TextKind::ANY:
      break;
  }
  return quoted;
}

}  // namespace stillmark_host::cli
