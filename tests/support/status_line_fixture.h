// The module's status line as the game log holds it: the one helper the tests
// form it with. The settings part comes from the key table
// (settings/settings_table.h): every key in the table's order, each showing
// its default unless the test gives its value, a text in quotes and cut where
// the table's status form says, a count of checks with its seconds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "host/host_build.h"
#include "settings/settings_table.h"

namespace status_line_fixture {

// "host build <n>", or "no host build recognised" (where a build probe could
// be read at all).
inline std::string Build_Text(int build) {
  return build >= 0 && build < HOST_BUILD_COUNT ? "host build " + std::to_string(build)
                                                : "no host build recognised";
}

// What the line says of the address file when the server has none.
inline const std::string NO_ADDRESS_FILE = "no stillmark_addresses.ini";

// The line's beginning: the header, the version, the build, the bindings left
// out and the address file's piece.
inline std::string Line_Start(int build, const std::string& left_out,
                              const std::string& address_file) {
  return "_GENERAL Stillmark 1.0: " + Build_Text(build) + "; bindings left out: " + left_out +
         "; " + address_file;
}

// "key=value ..." for every key of the table; `values` gives a key's value
// as the plug-in holds it (a number, true or false, a text), every other key
// shows its default.
inline std::string Settings_Values(const std::map<std::string, std::string>& values = {}) {
  std::string line;
  size_t given = 0;
  const auto Value = [&values](const SettingKey& key) {
    const auto at = values.find(key.name);
    return at != values.end() ? at->second : std::string(key.default_value);
  };
  // A count of checks shows its seconds with the line's wait_time, the
  // table's first key.
  const std::string wait_time = Value(SETTING_KEYS[0]);
  for (const SettingKey& key : SETTING_KEYS) {
    std::string value = Value(key);
    given += values.count(key.name);
    if (key.status.quoted) {
      const size_t shown = static_cast<size_t>(key.status.shown);
      const bool cut = key.status.marks_cut && value.size() > shown;
      value = "\"" + value.substr(0, shown) + (cut ? "..." : "") + "\"";
    }
    if (key.status.seconds) {
      const long long count = std::stoll(value);
      value += count == 0 && key.rule.zero_means[0] != '\0'
                   ? " (" + std::string(key.rule.zero_means) + ")"
                   : " (" + std::to_string(std::max(count, 1LL) * std::stoll(wait_time)) + " s)";
    }
    line += (line.empty() ? "" : " ") + std::string(key.name) + "=" + value;
  }
  EXPECT_EQ(given, values.size()) << "a value for a key the table does not have";
  return line;
}

struct Status {
  int build = 0;
  std::string left_out = "none";
  std::string address_file = NO_ADDRESS_FILE;
  std::string source = "the host's INI";
  std::string map_section = "Glasswater";  // empty: no map section
  std::map<std::string, std::string> values = {};
  // What the extension library lacks, before "settings from", e.g.
  // "not registered (no entry point): NewAddObjectCreateHook, so no player is watched; ".
  std::string not_registered = "";
};

// The status line after a settings load.
inline std::string Status_Line(const Status& status) {
  return Line_Start(status.build, status.left_out, status.address_file) + "; " +
         status.not_registered + "settings from " + status.source + ", " +
         (status.map_section.empty() ? "no map section" : "map section " + status.map_section) +
         "; " + Settings_Values(status.values);
}

// The line at a change of map: the map, the map the settings in force were
// read on, and the values as the status line shows them.
inline std::string Map_Line(const std::string& map, const std::string& read_on,
                            const std::map<std::string, std::string>& values = {}) {
  return "_GENERAL Stillmark 1.0: map " + map + "; settings as read on map " + read_on + "; " +
         Settings_Values(values);
}

// The status line without a settings object: the host gave no memory for
// it, or without a build there was none to give (the cause is the build's).
inline std::string No_Settings_Line(int build = 0, const std::string& left_out = "none",
                                    const std::string& address_file = NO_ADDRESS_FILE) {
  const bool recognised = build >= 0 && build < HOST_BUILD_COUNT;
  return Line_Start(build, left_out, address_file) +
         (recognised ? "; no settings: the host gave no memory for them" : "; no settings") +
         "; the plug-in stays idle";
}

}  // namespace status_line_fixture
