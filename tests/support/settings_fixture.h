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

struct Values {
  int32_t wait_time;
  int32_t score_threshold;
  bool pm_afk_marked_player;
  bool no_pointscheck_dead_pp;
  bool no_pointscheck_dead_ref;
  std::string pm_marked_player_string;
};

inline bool operator==(const Values& a, const Values& b) {
  return a.wait_time == b.wait_time && a.score_threshold == b.score_threshold &&
         a.pm_afk_marked_player == b.pm_afk_marked_player &&
         a.no_pointscheck_dead_pp == b.no_pointscheck_dead_pp &&
         a.no_pointscheck_dead_ref == b.no_pointscheck_dead_ref &&
         a.pm_marked_player_string == b.pm_marked_player_string;
}

inline void PrintTo(const Values& v, std::ostream* out) {
  *out << "{wait " << v.wait_time << ", score " << v.score_threshold << ", page "
       << v.pm_afk_marked_player << ", pp " << v.no_pointscheck_dead_pp << ", ref "
       << v.no_pointscheck_dead_ref << ", \"" << v.pm_marked_player_string << "\"}";
}

// What a key missing from every section gives.
inline const Values DEFAULTS{1, 1, true, true, true, "null"};
// What construction gives before any load.
inline const Values UNLOADED{99999, 99999, false, false, false, ""};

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
    return Values{raw.wait_time,
                  raw.score_threshold,
                  raw.pm_afk_marked_player,
                  raw.no_pointscheck_dead_pp,
                  raw.no_pointscheck_dead_ref,
                  raw.pm_marked_player_string != nullptr ? raw.pm_marked_player_string : "(none)"};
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
