// Page texts, as the host's INI reader hands them over, reaching the page
// command. The host's Get_Ini_String answers the page text's key with the
// input (any bytes but NUL and LF, within the buffer the module gives: a
// value is one line); the module
// starts up anew so that it loads it; then the clock runs on by one interval
// and both idle players are reported and paged.
//
// Input: one byte choosing where the text stands (in [General], in the map's
// section, or in both), then the text up to a NUL.
//
// Expected: the two report lines, and after each its page, "ppage <player
// ID> <text>", the text as the 500-byte buffer of the settings holds it, where
// that is at most 237 characters (a page fits the console's 255 with any
// player ID), else none; where it holds {idle_seconds} or {seconds_left}, with
// the seconds reported idle (the report's count times wait_time) and nothing
// (no action is set) in their places, whole, or no page at all when that does
// not fit: a page is never cut.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_server.h"
#include "fuzz/fuzz_target.h"
#include "simhost/contract/binding.h"
#include "simhost/contract/bound_functions.h"
#include "simhost/process/host_image.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/host_clock.h"

namespace {

constexpr int WAIT_SECONDS = 5;
constexpr size_t SETTINGS_TEXT_LIMIT = 499;
constexpr size_t PAGE_TEXT_LIMIT = 237;
// The console's limit: a page longer than this is never sent.
constexpr size_t PAGE_LIMIT = 255;
constexpr const char* PAGE_KEY = "pm_marked_player_string";

enum class Where { GENERAL, MAP, BOTH };

// What the host's INI answers for the page key this input.
std::string page_text;
Where page_where = Where::GENERAL;

// The host's reader, with the page key answered from the input; every other
// read as the stand-in's own.
const char* HOST_THISCALL Get_Ini_String_With_Page_Text(HostIni ini, const char* section,
                                                        const char* key, const char* default_value,
                                                        char* buffer, int size) {
  const bool general = section != nullptr && std::strcmp(section, "General") == 0;
  const bool answered = page_where == Where::BOTH || (page_where == Where::GENERAL) == general;
  if (key == nullptr || std::strcmp(key, PAGE_KEY) != 0 || !answered || buffer == nullptr ||
      size <= 0) {
    return simhost::bound::Get_Ini_String(ini, section, key, default_value, buffer, size);
  }
  const size_t length = std::min(page_text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, page_text.data(), length);
  buffer[length] = '\0';
  return buffer;
}

fuzz::FuzzServer& Server() {
  static fuzz::FuzzServer* server = [] {
    fuzz::ServerOptions options;
    options.settings =
        "[General]\nwait_time=" + std::to_string(WAIT_SECONDS) + "\npm_afk_marked_player=true\n";
    auto* made = new fuzz::FuzzServer(options);
    fuzz::FuzzServer::Inside inside(*made);
    fuzz::Expect(
        simhost::Redirect_Binding(simhost::Binding::Get_Ini_String,
                                  reinterpret_cast<const void*>(&Get_Ini_String_With_Page_Text)),
        "build 0 has no Get_Ini_String");
    simhost::StandIn().clock.Advance(3.0);
    made->Take_Console();
    made->Take_Server_Log();
    return made;
  }();
  return *server;
}

// The page text the settings end up with: with the key in [General] only, the
// map's read gives back the general text as its default; with it in the map's
// section only, the map's text replaces the general default.
// No page is an empty text.
std::string Expected_Page(int player_id, long long reports) {
  const std::string text = page_text.substr(0, SETTINGS_TEXT_LIMIT);
  if (text.size() > static_cast<size_t>(PAGE_TEXT_LIMIT)) return "";
  const std::string idle = "{idle_seconds}";
  const std::string left = "{seconds_left}";
  std::string expanded;
  bool placeholders = false;
  for (size_t at = 0; at < text.size();) {
    if (text.compare(at, idle.size(), idle) == 0) {
      expanded += std::to_string(reports * WAIT_SECONDS);
      at += idle.size();
      placeholders = true;
    } else if (text.compare(at, left.size(), left) == 0) {
      at += left.size();
      placeholders = true;
    } else {
      expanded += text[at++];
    }
  }
  std::string page = "ppage " + std::to_string(player_id) + " " + (placeholders ? expanded : text);
  if (page.size() > PAGE_LIMIT) page = "";
  return page;
}

// The count of the report's position piece: the reports in a row of a player
// idle since he came.
long long Reports_Of(const std::string& line) {
  const std::string piece = "position(count: ";
  const size_t at = line.find(piece);
  fuzz::Expect(at != std::string::npos, "a report without its position piece: " + line);
  return std::stoll(line.substr(at + piece.size()));
}

// One input, inside the server's directory.
void Play(fuzz::FuzzServer& server, const uint8_t* data, size_t size) {
  if (size == 0) return;
  const uint64_t live_before = fuzz::Live_Host_Blocks();

  page_where = static_cast<Where>(data[0] % 3);
  page_text = fuzz::Text_Until_Nul(data + 1, size - 1);
  page_text = page_text.substr(0, page_text.find('\n'));
  fuzz::Expect(server.Restart_Module(), "the module refused the command table again");
  server.Take_Game_Log();
  simhost::StandIn().clock.Advance(WAIT_SECONDS);

  const std::vector<std::string> pages = server.Take_Console();
  const std::vector<std::string> lines = server.Take_Server_Log();
  fuzz::Expect(lines.size() == 2,
               "one check of two idle players wrote " + std::to_string(lines.size()) + " lines");
  std::vector<std::string> expected;
  for (const std::string& page : {Expected_Page(fuzz::WATCHED_PLAYER, Reports_Of(lines[0])),
                                  Expected_Page(fuzz::OTHER_PLAYER, Reports_Of(lines[1]))}) {
    if (!page.empty()) expected.push_back(page);
  }
  fuzz::Expect(pages.size() == expected.size(),
               "one check of two idle players made " + std::to_string(pages.size()) + " pages");
  for (size_t i = 0; i < pages.size(); ++i) {
    fuzz::Expect_Same_Text(pages[i], expected[i], "a player's page");
  }

  fuzz::Expect_Sound_Host("a page with this text", live_before);
}

}  // namespace

STILLMARK_FUZZ_TARGET(Server, Play)
