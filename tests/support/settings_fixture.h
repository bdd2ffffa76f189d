// The settings tests' fixture: a scratch working directory with a data
// directory, the test build loaded on a map, and the game log's notices.
#pragma once

#include <string>
#include <vector>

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
constexpr size_t KEY_COUNT = 13;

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

// How many of the host's INI reads (Get_Ini_*) the call log holds.
inline size_t Host_Ini_Read_Count() {
  return simhost::StandIn().call_log.Count("Get_Ini_Int") +
         simhost::StandIn().call_log.Count("Get_Ini_Bool") +
         simhost::StandIn().call_log.Count("Get_Ini_String");
}

// The values of the six first keys, then of the newer ones, which start as
// their defaults (a text the host gave no block for shows as "(none)").
struct Values {
  int32_t wait_time;
  int32_t score_threshold;
  bool pm_afk_marked_player;
  bool no_pointscheck_dead_pp;
  bool no_pointscheck_dead_ref;
  std::string pm_marked_player_string;
  std::string report_when = "any";
  int32_t min_players = 2;
  int32_t page_after = 1;
  int32_t action_after = 0;
  std::string action_command = "";
  std::string exempt_players = "";
  bool reload_on_map_change = false;
};

inline bool operator==(const Values& a, const Values& b) {
  return a.wait_time == b.wait_time && a.score_threshold == b.score_threshold &&
         a.pm_afk_marked_player == b.pm_afk_marked_player &&
         a.no_pointscheck_dead_pp == b.no_pointscheck_dead_pp &&
         a.no_pointscheck_dead_ref == b.no_pointscheck_dead_ref &&
         a.pm_marked_player_string == b.pm_marked_player_string && a.report_when == b.report_when &&
         a.min_players == b.min_players && a.page_after == b.page_after &&
         a.action_after == b.action_after && a.action_command == b.action_command &&
         a.exempt_players == b.exempt_players && a.reload_on_map_change == b.reload_on_map_change;
}

inline void PrintTo(const Values& v, std::ostream* out) {
  *out << "{wait " << v.wait_time << ", score " << v.score_threshold << ", page "
       << v.pm_afk_marked_player << ", pp " << v.no_pointscheck_dead_pp << ", ref "
       << v.no_pointscheck_dead_ref << ", \"" << v.pm_marked_player_string << "\", when \""
       << v.report_when << "\", players " << v.min_players << ", page after " << v.page_after
       << ", action after " << v.action_after << ", action \"" << v.action_command
       << "\", exempt \"" << v.exempt_players << "\", reload " << v.reload_on_map_change << "}";
}

// What a key missing from every section gives.
inline const Values DEFAULTS{1, 1, true, true, true, "null"};
// What construction gives before any load: the newer texts have none yet.
inline const Values UNLOADED = [] {
  Values values{99999, 99999, false, false, false, ""};
  values.report_when = values.action_command = values.exempt_players = "(none)";
  values.min_players = values.page_after = values.action_after = 99999;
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
    IdleSettingsValues raw{};
    In().Read_Idle_Settings(settings, &raw);
    auto text = [](const char* value) { return std::string(value != nullptr ? value : "(none)"); };
    // report_all follows report_when.
    EXPECT_EQ(raw.report_all, text(raw.report_when) == "all");
    return Values{raw.wait_time,
                  raw.score_threshold,
                  raw.pm_afk_marked_player,
                  raw.no_pointscheck_dead_pp,
                  raw.no_pointscheck_dead_ref,
                  text(raw.pm_marked_player_string),
                  text(raw.report_when),
                  raw.min_players,
                  raw.page_after,
                  raw.action_after,
                  text(raw.action_command),
                  text(raw.exempt_players),
                  raw.reload_on_map_change};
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
      *outcome = Outcome{In().Settings_Source_Of(settings), In().Settings_Map_Section(settings)};
    }
    In().Destroy_Idle_Settings(settings);
    return values;
  }

  // Lines of today's game log, time stamps removed; none when there is no file.
  static std::vector<std::string> Game_Log_Lines() {
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("game_", 0) == 0)
        return log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(name));
    }
    return {};
  }

  static void Remove_Game_Log() {
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      if (entry.path().filename().string().rfind("game_", 0) == 0) fs::remove(entry.path());
    }
  }

 private:
  scratch_fixture::ScratchDirectory scratch_;
  probe_host_fixture::ProbeHost probe_;
};

}  // namespace settings_fixture
