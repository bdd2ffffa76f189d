/*
 * Hands one fuzz input to the server as its current map and settings file, and later measures what
 * the loaded settings make a detector do. Put_Settings_Input has to come before the module loads
 * the file and Observe_Settings after it, because the wait is read from a timer that a new
 * detector starts. The functions that build log texts touch no server; the targets compare their
 * lines with the module's game log.
 */
#include "fuzz/settings_probe.h"

#include "fuzz/fuzz_checks.h"
#include "simhost/scripts/module_script_caller.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/host_clock.h"

namespace fuzz {

namespace {
constexpr int TIMER_SNAPSHOT = 1;
constexpr size_t MAP_NAME_LIMIT = 100;
constexpr int TIMER_CHECK = 2;

// The length of the script's one pending timer of that number.
double Pending_Timer_Seconds(const void* script, int number) {
  const simhost::HostClock& clock = simhost::StandIn().clock;
  double seconds = -1.0;
  int found = 0;
  for (const simhost::PendingTimer& timer : clock.Pending_Timers()) {
    if (timer.script != script) continue;
    // Counted before the number is compared, so a second pending timer of the script fails the
    // check even under another number.
    ++found;
    // This is the time left, equal to the timer's length only while the clock has not moved since
    // the start: due at 15 with the clock at 10 gives 5.
    if (timer.number == number) seconds = timer.due - clock.Now();
  }
  Expect(found <= 1, "the detector started " + std::to_string(found) + " timers at once");
  return seconds;
}
}  // namespace

SettingsInput Put_Settings_Input(FuzzServer& server, const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  SettingsInput settings;
  settings.map = input.substr(0, newline);
  settings.map = settings.map.substr(0, settings.map.find('\0')).substr(0, MAP_NAME_LIMIT);
  // Tested first because npos + 1 wraps to 0: substr(0) would then repeat the whole input, already
  // taken as the map's name, as the content.
  settings.content = newline == std::string::npos ? "" : input.substr(newline + 1);
  server.Host().Records().Set_Map_Name(settings.map);
  server.Write_Settings(settings.content);
  return settings;
}

ObservedSettings Observe_Settings(FuzzServer& server) {
  const simhost::ModuleScriptCaller& caller = simhost::StandIn().attached_scripts.Caller();
  simhost::HostClock& clock = simhost::StandIn().clock;
  HostObject soldier = server.Soldier_Of(WATCHED_PLAYER);
  void* detector = caller.Create("Veld_Stillmark");
  Expect(detector != nullptr, "no detector script");
  caller.Attach_To(detector, soldier);

  ObservedSettings observed;
  caller.Timer_Expired(detector, soldier, TIMER_SNAPSHOT);
  observed.wait_seconds = Pending_Timer_Seconds(detector, TIMER_CHECK);
  // Only after the length has been read, since this drops the pending check; the check is then
  // called directly.
  clock.Cancel_Timers_Of(detector);
  caller.Timer_Expired(detector, soldier, TIMER_CHECK);
  // Timers go before the script does, so that none still points at a destroyed script.
  clock.Cancel_Timers_Of(detector);
  caller.Destroy(detector);

  observed.server_log = server.Take_Server_Log();
  observed.pages = server.Take_Console();
  return observed;
}

std::string Settings_Notice() {
  return "_GENERAL New settings detected and loaded from stillmark.ini!";
}

std::string Sets_Nothing_Line(const std::string& content, bool host_ini) {
  const bool utf16 = content.rfind("\xFF\xFE", 0) == 0 || content.rfind("\xFE\xFF", 0) == 0;
  if (utf16) {
    return host_ini ? "_GENERAL stillmark.ini is UTF-16 text, which the host's INI reader does not "
                      "read; the defaults are in use"
                    : "";
  }
  const std::string text = content.rfind("\xEF\xBB\xBF", 0) == 0 ? content.substr(3) : content;
  bool anything = false;
  bool header_seen = false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    // On a blank line this finds nothing or lands at the line's end or beyond, so the line is
    // skipped, as is the empty one between '\r' and '\n'.
    const size_t first = text.find_first_not_of(" \t", start);
    if (first != std::string::npos && first < end) {
      anything = true;
      const std::string line = text.substr(first, end - first);
      // A '=' counts only on a line below a header, not in the header itself: "k=1" followed by
      // "[General]" still sets nothing.
      if (line[0] == '[') {
        header_seen = true;
      } else if (header_seen && line.find('=') != std::string::npos) {
        return "";
      }
    }
    start = end + 1;
  }
  if (header_seen) {
    return "_GENERAL stillmark.ini has no key under a section header, so it sets nothing; the "
           "defaults are in use";
  }
  return anything ? "_GENERAL stillmark.ini has no section header, so none of its keys is read; "
                    "the defaults are in use"
                  : "_GENERAL stillmark.ini is empty, so it sets nothing; the defaults are in use";
}

std::string Below_Minimum_Line(int given) {
  return "_GENERAL wait_time " + std::to_string(given) + " is below 1; 1 is used";
}

}  // namespace fuzz
