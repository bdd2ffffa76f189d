// Settings file contents through the host's INI operations (build 0): the
// input is written as stillmark.ini, the host hands the command table over
// again so that the module starts up and loads it (its copy in data/, the
// host's loader, the reads of [General] and of the map's section), and a new
// detector shows what the settings make it do (settings_probe.h).
//
// Input: the map's name (the host's current map, which picks the section) up
// to the first newline, then the file's bytes.
//
// Expected, from the host's own reading of the same file (HostIniModel, the
// rules the host's reads answer by): each key's value from [General], then
// from the map's section with the general value as its default; the default
// 1 for numbers, true for switches and "null" for the text; wait_time at
// least 1. The check timer is wait_time long; the one report is paged only
// when pm_afk_marked_player is on and a section set a page text (the
// settings' 500-byte buffer) of at most 237 characters, never cut; the game
// log has the notice when any value differs from a new settings object's,
// then the line about a wait_time below 1 or not set, and the line of a page
// text not set while paging is on (a page text refused has its own line, and
// so has each finding of the file's text: the settings tests check them).
// A file that sets nothing (settings_probe.h) is never handed to the host: its
// one line says so, and the defaults apply.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_server.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/settings_probe.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/host_ini_model.h"

namespace {

constexpr size_t TEXT_LIMIT = 499;
constexpr size_t PAGE_TEXT_LIMIT = 237;
// A new settings object's values, before its first load.
constexpr int UNLOADED = 99999;
constexpr const char* ORACLE_FILE = "fuzz_expected.ini";

fuzz::FuzzServer& Server() {
  static fuzz::FuzzServer* server = new fuzz::FuzzServer({});
  return *server;
}

struct Expected {
  std::string sets_nothing;  // the line of a file that sets nothing, or ""
  bool loaded = false;
  int wait_given = 1;
  int wait = 1;
  int threshold = 1;
  bool page = true;
  bool dead_pp = true;
  bool dead_ref = true;
  std::string text = "null";
  bool wait_set = false;
  bool text_set = false;
  bool text_refused = false;
};

// The host's reading of the file, as the module's load combines it.
Expected Read_As_The_Host(const std::string& content, const std::string& map) {
  Expected expected;
  expected.sets_nothing = fuzz::Sets_Nothing_Line(content, true);
  if (!expected.sets_nothing.empty()) return expected;
  std::ofstream(std::filesystem::path("data") / ORACLE_FILE, std::ios::binary) << content;
  simhost::CallLog own_log;
  simhost::HostIniModel model(own_log);
  HostIni ini = model.Load(ORACLE_FILE);
  std::filesystem::remove(std::filesystem::path("data") / ORACLE_FILE);
  if (ini == nullptr) return expected;
  expected.loaded = true;
  const char* sections[] = {"General", map.c_str()};
  const auto number = [&](const char* key, bool* set = nullptr) {
    int value = 1;
    for (const char* section : sections) {
      const char* text = model.Find(ini, section, key, "Get_Ini_Int");
      if (text != nullptr) simhost::Parse_Host_Ini_Int(text, value);
      if (text != nullptr && set != nullptr) *set = true;
    }
    return value;
  };
  const auto flag = [&](const char* key) {
    bool value = true;
    for (const char* section : sections) {
      const char* text = model.Find(ini, section, key, "Get_Ini_Bool");
      if (text != nullptr) simhost::Parse_Host_Ini_Bool(text, value);
    }
    return value;
  };
  expected.wait_given = number("wait_time", &expected.wait_set);
  expected.wait = expected.wait_given < 1 ? 1 : expected.wait_given;
  expected.threshold = number("score_threshold");
  expected.page = flag("pm_afk_marked_player");
  expected.dead_pp = flag("no_pointscheck_dead_pp");
  expected.dead_ref = flag("no_pointscheck_dead_ref");
  for (const char* section : sections) {
    const char* text = model.Find(ini, section, "pm_marked_player_string", "Get_Ini_String");
    if (text != nullptr) expected.text = std::string(text).substr(0, TEXT_LIMIT);
    if (text != nullptr) expected.text_set = true;
  }
  // A page text too long for the console with every player ID is refused.
  if (expected.text.size() > PAGE_TEXT_LIMIT) {
    expected.text = "null";
    expected.text_refused = true;
  }
  model.Release(ini);
  return expected;
}

std::vector<std::string> Expected_Game_Log(const Expected& expected) {
  // The defaults check every second and page no text: both said after the cause.
  const std::vector<std::string> defaults_not_set = {
      "_GENERAL wait_time is not set: 1 second is used",
      "_GENERAL pm_marked_player_string is not set: no page is sent"};
  if (!expected.sets_nothing.empty() || !expected.loaded) {
    std::vector<std::string> lines = {
        !expected.sets_nothing.empty()
            ? expected.sets_nothing
            : "_GENERAL stillmark.ini was found but could not be loaded; the defaults are in use"};
    lines.insert(lines.end(), defaults_not_set.begin(), defaults_not_set.end());
    return lines;
  }
  std::vector<std::string> lines;
  const bool changed = expected.wait != UNLOADED || expected.threshold != UNLOADED ||
                       expected.page || expected.dead_pp || expected.dead_ref ||
                       !expected.text.empty();
  if (changed) lines.push_back(fuzz::Settings_Notice());
  if (expected.wait_given < 1) lines.push_back(fuzz::Below_Minimum_Line(expected.wait_given));
  if (!expected.wait_set) lines.push_back("_GENERAL wait_time is not set: 1 second is used");
  if (!expected.text_set && expected.page) {
    lines.push_back("_GENERAL pm_marked_player_string is not set: no page is sent");
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// One input, inside the server's directory.
void Play(fuzz::FuzzServer& server, const uint8_t* data, size_t size) {
  const fuzz::SettingsInput input = fuzz::Put_Settings_Input(server, data, size);
  const std::string& map = input.map;
  const std::string& content = input.content;
  const uint64_t live_before = fuzz::Live_Host_Blocks();
  const Expected expected = Read_As_The_Host(content, map);

  fuzz::Expect(server.Restart_Module(), "the module refused the command table again");
  // The start-up status line that follows the settings' own lines is the
  // status line tests' to check; the settings load's lines are compared here.
  std::vector<std::string> game_log = server.Take_Game_Log();
  std::erase_if(game_log, [](const std::string& line) {
    return line.rfind("_GENERAL Stillmark 1.0: ", 0) == 0 ||
           line.rfind("_GENERAL pm_marked_player_string \"", 0) == 0 ||
           line.rfind("_GENERAL stillmark.ini line ", 0) == 0 ||
           line.rfind("_GENERAL stillmark.ini: ", 0) == 0;
  });
  fuzz::Expect_Same_Text(Joined(game_log), Joined(Expected_Game_Log(expected)),
                         "the game log of the settings load");
  const size_t live_ini = simhost::StandIn().ini_files.Live_Count();
  fuzz::Expect(live_ini == (expected.loaded ? 1u : 0u),
               std::to_string(live_ini) + " host INI objects live after the load");

  const fuzz::ObservedSettings observed = fuzz::Observe_Settings(server);
  // The module hands the length over as a float; stored through a volatile,
  // the expected one is rounded to a float too (x87 keeps more bits).
  const volatile float wait_as_float = static_cast<float>(expected.wait);
  fuzz::Expect(observed.wait_seconds == static_cast<double>(wait_as_float),
               "the check timer is " + std::to_string(observed.wait_seconds) +
                   " s long, wait_time is " + std::to_string(expected.wait));
  fuzz::Expect(
      observed.server_log.size() == 1,
      "the check of an idle player wrote " + std::to_string(observed.server_log.size()) + " lines");
  std::vector<std::string> pages;
  if (expected.page && expected.text_set && !expected.text_refused) {
    pages.push_back("ppage " + std::to_string(fuzz::WATCHED_PLAYER) + " " + expected.text);
  }
  fuzz::Expect_Same_Text(Joined(observed.pages), Joined(pages), "the pages of the report");

  fuzz::Expect_Sound_Host("a load of these settings", live_before);
}

}  // namespace

STILLMARK_FUZZ_TARGET(Server, Play)
