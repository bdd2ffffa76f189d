// The settings tests' fixture: a scratch working directory with a data
// directory, the test build loaded on a map, and the game log's notices.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "settings/settings_table.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace settings_fixture {

namespace fs = scratch_fixture::fs;

constexpr const char* COPY_PATH = "data/TEMPstillmark.ini";
constexpr const char* NOTICE = "_GENERAL New settings detected and loaded from stillmark.ini!";
constexpr const char* NOT_FOUND =
    "_GENERAL stillmark.ini was not found in the working directory; the defaults are in use";
constexpr const char* COULD_NOT_LOAD =
    "_GENERAL stillmark.ini was found but could not be loaded; the defaults are in use";

// How many keys a load reads, each once from "General" and once from the map section.
constexpr size_t KEY_COUNT = SETTING_KEY_COUNT;

// SettingsSource as the module numbers it.
enum Source { NOT_LOADED_SOURCE = 0, DEFAULTS_SOURCE = 1, HOST_INI = 2, SYSTEM_INI = 3 };

// The host's five INI operations.
constexpr const char* INI_OPERATIONS[] = {"Load_Host_Ini", "Release_Host_Ini", "Get_Ini_Int",
                                          "Get_Ini_Bool", "Get_Ini_String"};

// How many calls of the host's INI operations the call log holds.
inline size_t Host_Ini_Call_Count() {
  size_t count = 0;
  for (const char* operation : INI_OPERATIONS)
    count += simhost::StandIn().call_log.Count(operation);
  return count;
}

// The host's INI operation that reads a key of this type.
inline const char* Host_Reader_Of(SettingType type) {
  constexpr const char* READERS[] = {"Get_Ini_Int", "Get_Ini_Bool", "Get_Ini_String"};
  static_assert(static_cast<int>(SettingType::INTEGER) == 0 &&
                static_cast<int>(SettingType::BOOLEAN) == 1 &&
                static_cast<int>(SettingType::TEXT) == 2);
  return READERS[static_cast<int>(type)];
}

// How many of the host's INI reads (Get_Ini_*) the call log holds.
inline size_t Host_Ini_Read_Count() {
  return simhost::StandIn().call_log.Count("Get_Ini_Int") +
         simhost::StandIn().call_log.Count("Get_Ini_Bool") +
         simhost::StandIn().call_log.Count("Get_Ini_String");
}

// The type a key's value is compared as: the field's, a text as a string.
template <SettingType type>
using ValueType =
    std::conditional_t<type == SettingType::TEXT, std::string, typename SettingField<type>::Type>;

// The values of every key of the table, in its order; each starts as the
// key's default.
struct Values {
#define STILLMARK_FIXTURE_VALUE(key, type, default_value, ...) \
  ValueType<SettingType::type> key = default_value;
  STILLMARK_SETTINGS_KEYS(STILLMARK_FIXTURE_VALUE)
#undef STILLMARK_FIXTURE_VALUE
  bool operator==(const Values&) const = default;
};

inline void PrintTo(const Values& v, std::ostream* out) {
  *out << "{";
#define STILLMARK_FIXTURE_PRINT(key, ...) *out << " " #key "=" << testing::PrintToString(v.key);
  STILLMARK_SETTINGS_KEYS(STILLMARK_FIXTURE_PRINT)
#undef STILLMARK_FIXTURE_PRINT
  *out << " }";
}

// A key's value as a file writes it: a number, true or false, or the text;
// empty, with a failure, for a name the table does not have.
inline std::string Text_Of(int32_t value) { return std::to_string(value); }
inline std::string Text_Of(bool value) { return value ? "true" : "false"; }
inline std::string Text_Of(const std::string& value) { return value; }
inline std::string Value_Text(const Values& values, const std::string& key) {
#define STILLMARK_FIXTURE_TEXT(name, ...) \
  if (key == #name) return Text_Of(values.name);
  STILLMARK_SETTINGS_KEYS(STILLMARK_FIXTURE_TEXT)
#undef STILLMARK_FIXTURE_TEXT
  ADD_FAILURE() << "no key " << key;
  return "";
}

// A value as the object holds it, compared as Values does: a text the host
// gave no block for (or that has none yet) shows as "(none)".
inline int32_t Value_Of(int32_t value) { return value; }
inline bool Value_Of(bool value) { return value; }
inline std::string Value_Of(const char* text) { return text != nullptr ? text : "(none)"; }
inline std::string Value_Of(std::nullptr_t) { return "(none)"; }

// What a key missing from every section gives.
inline const Values DEFAULTS{};
// What construction gives before any load, as the table's construction values.
inline const Values UNLOADED = [] {
  Values values;
#define STILLMARK_FIXTURE_UNLOADED(key, type, default_value, construction, ...) \
  values.key = Value_Of(construction);
  STILLMARK_SETTINGS_KEYS(STILLMARK_FIXTURE_UNLOADED)
#undef STILLMARK_FIXTURE_UNLOADED
  return values;
}();

class SettingsFixture {
 public:
  explicit SettingsFixture(int build = 0, const std::string& map_name = "Glasswater",
                           bool make_data_directory = true)
      : probe_(build, map_name) {
    if (make_data_directory) fs::create_directory("data");
    // The notice reaches the game log only with write_general_log set.
    probe_.Host().Records().Set_Log_Flags(1, 0);
    probe_.Host().Records().Set_Log_Prefix("game");
  }

  const StillmarkInternals& In() const { return probe_.In(); }
  probe_host_fixture::ProbeHost& Probe() { return probe_; }

  static void Write_Settings(const std::string& content) {
    scratch_fixture::Write_Binary("stillmark.ini", content);
  }

  Values Read(const IdleSettings* settings) const {
    const IdleSettingsValues raw = Raw(settings);
    // report_all follows report_when.
    EXPECT_EQ(raw.report_all, Value_Of(raw.report_when) == "all");
    Values values;
#define STILLMARK_FIXTURE_READ(key, ...) values.key = Value_Of(raw.key);
    STILLMARK_SETTINGS_KEYS(STILLMARK_FIXTURE_READ)
#undef STILLMARK_FIXTURE_READ
    return values;
  }

  // Where the object's last load came from (Source), and the map section it read.
  int Source_Of(const IdleSettings* settings) const { return Raw(settings).source; }
  std::string Map_Section_Of(const IdleSettings* settings) const {
    return Raw(settings).map_section;
  }

  // What one load gave besides the values.
  struct Outcome {
    int source;
    std::string map_section;
  };

  // Creates, loads, reads and destroys one IdleSettings; outcome, when
  // given, receives the source and the map section of the load.
  Values Load_Once(Outcome* outcome = nullptr) {
    IdleSettings* settings = In().Create_Idle_Settings();
    EXPECT_NE(settings, nullptr);
    if (settings == nullptr) return Values{};
    In().Load_Idle_Settings(settings);
    const Values values = Read(settings);
    if (outcome != nullptr) {
      *outcome = Outcome{Source_Of(settings), Map_Section_Of(settings)};
    }
    In().Destroy_Idle_Settings(settings);
    return values;
  }

  // Lines of today's game log, time stamps removed; none when there is no file.
  // Every line of the game log.
  static std::vector<std::string> All_Game_Log_Lines() {
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("game_", 0) == 0)
        return log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(name));
    }
    return {};
  }

  // The game log without the lines of the keys a load found set nowhere
  // ("_GENERAL wait_time is not set: ..."), which every file that leaves out
  // wait_time or the page text gives, and without the lines of the file's
  // findings ("_GENERAL stillmark.ini line 3: ..."); the tests of those lines
  // read them all.
  static std::vector<std::string> Game_Log_Lines() {
    std::vector<std::string> lines;
    for (std::string& line : All_Game_Log_Lines()) {
      if (!Is_Not_Set_Line(line) && !Is_Finding_Line(line)) lines.push_back(std::move(line));
    }
    return lines;
  }

  static bool Is_Finding_Line(const std::string& line) {
    return line.rfind("_GENERAL stillmark.ini line ", 0) == 0 ||
           line.rfind("_GENERAL stillmark.ini: ", 0) == 0;
  }

  static bool Is_Not_Set_Line(const std::string& line) {
    for (const SettingKey& key : SETTING_KEYS) {
      if (key.rule.not_set[0] == '\0') continue;
      if (line == std::string("_GENERAL ") + key.name + " is not set: " + key.rule.not_set) {
        return true;
      }
    }
    return false;
  }

  static void Remove_Game_Log() {
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      if (entry.path().filename().string().rfind("game_", 0) == 0) fs::remove(entry.path());
    }
  }

 private:
  IdleSettingsValues Raw(const IdleSettings* settings) const {
    IdleSettingsValues raw{};
    In().Read_Idle_Settings(settings, &raw);
    return raw;
  }

  scratch_fixture::ScratchDirectory scratch_;
  probe_host_fixture::ProbeHost probe_;
};

}  // namespace settings_fixture
