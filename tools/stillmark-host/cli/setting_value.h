// One written value of a key, read as the plug-in reads it (numbers and
// booleans by settings/ini_values.h, texts as the host hands them over), with
// what is wrong with it and how the value in effect is shown.
#pragma once

#include <string>
#include <vector>

#include "tools/stillmark-host/cli/settings_keys.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

struct ValueReading {
  // False when the value counts as absent (no number, not a boolean): the
  // read falls back to the value it was given as default.
  bool gives_value = false;
  // The value as the plug-in holds it: "30", "true", or the text as read
  // (cut to what a read can carry).
  std::string value;
  // What is wrong with the value, each a sentence that starts with the key.
  std::vector<std::string> findings;
};

// `fallback` names what applies when the value counts as absent, e.g. "the
// default 1" or "the [General] value 60".
ValueReading Read_Written_Value(const SettingKey& key, const std::string& written,
                                const std::string& fallback);

// The key's default as the plug-in holds it.
std::string Default_Value(const SettingKey& key);

// A value as it is written: a number or a boolean as it is, a text in quotes.
std::string Plain_Value(const SettingKey& key, const std::string& value);

// A value in effect as an operator reads it: a number or a boolean as it is,
// a text in quotes; with a remark where the value means more than it says
// ("0 (never)", "\"\" (off)", "1 (written 0, taken as 1)").
std::string Shown_Value(const SettingKey& key, const std::string& value);

// The seconds beside a count of checks in a row (a key whose status form
// shows seconds), with the section's wait_time, both as the plug-in takes
// them: ", 90 seconds at wait_time 30"; "" for any other key and for a 0
// that means something of its own.
std::string Seconds_Beside(const SettingKey& key, const std::string& value,
                           const SettingKey& wait_time_key, const std::string& wait_time);

// A console action with exactly one %d and no other % sequence.
bool Is_Console_Action(const std::string& command);

}  // namespace stillmark_host::cli
