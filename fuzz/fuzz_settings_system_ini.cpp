// Settings file contents through the system's INI reader: build 4 binds only
// the host's memory operations, so the module reads stillmark.ini in place
// with the system's reader (the Linux build's stand-in of it) when it starts
// up anew. A new detector shows the wait_time in effect (settings_probe.h);
// build 4 gives no game data and no console, so the check makes no report.
//
// Input: the map's name up to the first newline, then the file's bytes.
//
// Expected: a check timer as long as the wait_time the reader's rules give
// (system_ini_reference.h: [General], then the map's section; the default 1;
// at least 1), for every file the rules cover; no report, no page, no INI
// object of the host's; the game log at most the notice, then at most the
// line about a wait_time below 1 (and then the wait is 1 s); the notice
// whenever the wait is not the value a new settings object holds before its
// first load. A file that sets nothing (settings_probe.h) gives its one line
// instead, and a wait of 1 s.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_server.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/settings_probe.h"
#include "fuzz/system_ini_reference.h"
#include "simhost/stand_in_state.h"

namespace {

constexpr int HOST_BUILD_MEMORY_ONLY = 4;
constexpr double UNLOADED = 99999.0;

fuzz::FuzzServer& Server() {
  static fuzz::FuzzServer* server = [] {
    fuzz::ServerOptions options;
    options.build = HOST_BUILD_MEMORY_ONLY;
    return new fuzz::FuzzServer(options);
  }();
  return *server;
}

// The wait_time the rules give: a number from [General], then one from the
// map's section (only for a map with a name that is more than blanks), as
// strtol reads its start.
int Reference_Wait_Time(const std::string& content, const std::string& map) {
  long wait = 1;
  for (const std::string& section : {std::string("General"), map}) {
    if (section.find_first_not_of(std::string(" \t\r\n\v\f\x1A")) == std::string::npos) continue;
    const std::optional<std::string> value =
        fuzz::Reference_Ini_Value(content, section, "wait_time");
    if (!value) continue;
    char* end = nullptr;
    const long parsed = std::strtol(value->c_str(), &end, 10);
    if (end != value->c_str()) wait = parsed;
  }
  return wait < 1 ? 1 : static_cast<int>(wait);
}

// "_GENERAL wait_time N is below 1; 1 is used" for some N below 1.
bool Is_Below_Minimum_Line(const std::string& line) {
  const std::string head = "_GENERAL wait_time ";
  if (line.compare(0, head.size(), head) != 0) return false;
  const int given = std::atoi(line.c_str() + head.size());
  return given < 1 && line == fuzz::Below_Minimum_Line(given);
}

// One input, inside the server's directory.
void Play(fuzz::FuzzServer& server, const uint8_t* data, size_t size) {
  const fuzz::SettingsInput input = fuzz::Put_Settings_Input(server, data, size);
  const std::string& map = input.map;
  const std::string& content = input.content;
  const uint64_t live_before = fuzz::Live_Host_Blocks();
  fuzz::Expect(server.Restart_Module(), "the module refused the command table again");
  std::vector<std::string> game_log = server.Take_Game_Log();
  // The status line and the lines about other keys' values are other tests'
  // to check; the notice and the wait_time line are compared here.
  std::erase_if(game_log, [](const std::string& line) {
    for (const char* other :
         {"_GENERAL Stillmark 1.0: ", "_GENERAL min_players ", "_GENERAL page_after ",
          "_GENERAL action_after ", "_GENERAL report_when ", "_GENERAL action_command ",
          "_GENERAL pm_marked_player_string ", "_GENERAL stillmark.ini line ",
          "_GENERAL stillmark.ini: "}) {
      if (line.rfind(other, 0) == 0) return true;
    }
    return false;
  });
  fuzz::Expect(simhost::StandIn().ini_files.Live_Count() == 0,
               "a host INI object in a build without the host's INI operations");

  const fuzz::ObservedSettings observed = fuzz::Observe_Settings(server);
  const double wait = observed.wait_seconds;
  fuzz::Expect(wait >= 1.0, "the check timer is " + std::to_string(wait) + " s long");
  if (fuzz::Rules_Cover(content) && fuzz::Rules_Cover(map)) {
    const int expected = Reference_Wait_Time(content, map);
    // The module hands the length over as a float (x87 keeps more bits unless stored).
    const volatile float expected_as_float = static_cast<float>(expected);
    fuzz::Expect(wait == static_cast<double>(expected_as_float),
                 "the check timer is " + std::to_string(wait) + " s long; by the reader's rules " +
                     "wait_time is " + std::to_string(expected));
  }
  // Without game data the players are the detectors held, so the idle ones are
  // reported; without a console nobody is paged.
  fuzz::Expect(observed.pages.empty(), "a page without a console");

  // A file that sets nothing is said to, and the defaults: that line, then
  // the one of a wait_time set nowhere.
  const std::string nothing = fuzz::Sets_Nothing_Line(content, false);
  if (!nothing.empty()) {
    fuzz::Expect(game_log == std::vector<std::string>{nothing,
                                                      "_GENERAL wait_time is not set: 1 "
                                                      "second is used"},
                 "the load of a file that sets nothing did not say so: " +
                     fuzz::Escaped(game_log.empty() ? "" : game_log[0]));
    fuzz::Expect(wait == 1.0, "a file that sets nothing gave a wait of " + std::to_string(wait));
    fuzz::Expect_Sound_Host("a load of these settings", live_before);
    return;
  }
  size_t line = 0;
  const bool notice = line < game_log.size() && game_log[line] == fuzz::Settings_Notice();
  if (notice) ++line;
  const bool below = line < game_log.size() && Is_Below_Minimum_Line(game_log[line]);
  if (below) ++line;
  const bool not_set =
      line < game_log.size() && game_log[line] == "_GENERAL wait_time is not set: 1 second is used";
  if (not_set) ++line;
  fuzz::Expect(line == game_log.size(),
               "an unexpected game log line: " +
                   fuzz::Escaped(game_log[std::min(line, game_log.size() - 1)]));
  fuzz::Expect(!below || (notice && wait == 1.0), "a wait_time below 1 not taken as 1");
  fuzz::Expect(!not_set || wait == 1.0, "a wait_time not set not taken as 1");
  fuzz::Expect(notice || wait == UNLOADED, "no notice of settings that changed the wait");

  fuzz::Expect_Sound_Host("a load of these settings", live_before);
}

}  // namespace

STILLMARK_FUZZ_TARGET(Server, Play)
