// Player names, as the host keeps them (16-bit units, any value), reaching
// the detector's report line. Both players stand idle; each input gives the
// watched player a new name and runs the clock on by one interval, so that
// both detectors check, report and write a line each to the server log.
//
// Input: one byte choosing the process's locale (bit 0: "C" or "C.UTF-8",
// the narrow encoding the module converts a name into), then the name's
// units, two bytes each, least significant first, up to a unit 0.
//
// Expected: the watched player's line is the other player's line with the
// other name replaced by the narrow name, cut to the 255 characters a report
// holds. The narrow name: as msvcrt narrows it in the "C" locale, whatever
// the process's locale (a unit up to 0xFF is that byte, any other '?'); then
// every control character shown as '?'.
#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_server.h"
#include "fuzz/fuzz_target.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"
#include "simhost/world/host_clock.h"

namespace {

constexpr int WAIT_SECONDS = 5;
constexpr size_t REPORT_LIMIT = 255;

fuzz::FuzzServer& Server() {
  static fuzz::FuzzServer* server = [] {
    fuzz::ServerOptions options;
    options.settings = "[General]\nwait_time=" + std::to_string(WAIT_SECONDS) + "\n";
    auto* made = new fuzz::FuzzServer(options);
    fuzz::FuzzServer::Inside inside(*made);
    // Both detectors past their first snapshot.
    simhost::StandIn().clock.Advance(3.0);
    return made;
  }();
  return *server;
}

// The name as the report shows it: narrowed as msvcrt does in the "C" locale,
// whatever the process's locale (a unit up to 0xFF is that byte, any other
// unit '?'), then every control character shown as '?'.
std::string Shown_Name(const std::u16string& units, bool /*utf8*/) {
  std::string narrow;
  for (char16_t unit : units) narrow += unit <= 0xFF ? static_cast<char>(unit) : '?';
  for (char& c : narrow) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return narrow;
}

// One input, inside the server's directory.
void Play(fuzz::FuzzServer& server, const uint8_t* data, size_t size) {
  if (size == 0) return;
  const uint64_t live_before = fuzz::Live_Host_Blocks();

  const bool utf8 = (data[0] & 1) != 0;
  std::u16string name;
  for (size_t at = 1; at + 1 < size; at += 2) {
    const auto unit = static_cast<char16_t>(data[at] | (data[at + 1] << 8));
    if (unit == 0) break;
    name.push_back(unit);
  }
  std::setlocale(LC_ALL, utf8 ? "C.UTF-8" : "C");
  simhost::StandIn().world.Set_Player_Name(fuzz::WATCHED_PLAYER, name);
  simhost::StandIn().clock.Advance(WAIT_SECONDS);
  std::setlocale(LC_ALL, "C");

  const std::vector<std::string> lines = server.Take_Server_Log();
  fuzz::Expect(lines.size() == 2,
               "one check of two idle players wrote " + std::to_string(lines.size()) + " lines");
  // The detectors check in the order the soldiers came: the watched one first.
  const std::string other_name = "Quillon";
  const size_t at = lines[1].find(other_name);
  fuzz::Expect(at != std::string::npos, "the other player's line does not name him: " + lines[1]);
  std::string expected =
      lines[1].substr(0, at) + Shown_Name(name, utf8) + lines[1].substr(at + other_name.size());
  if (expected.size() > REPORT_LIMIT) expected.resize(REPORT_LIMIT);
  fuzz::Expect_Same_Text(lines[0], expected, "the report line of the watched player");

  fuzz::Expect_Sound_Host("a report of a player with this name", live_before);
}

}  // namespace

STILLMARK_FUZZ_TARGET(Server, Play)
