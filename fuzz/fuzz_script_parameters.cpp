// Parameter texts through a script's slots, as the host hands them over: a
// new script of the module (slot 19 Parse_Parameters with one text, then
// perhaps a second), its parameters formatted back (slot 20) into buffers of
// every kind of size, and the script destroyed (slot 0).
//
// Input: one byte choosing the script and the buffer size, then the first text
// up to a NUL, then the second text (none when the input ends first).
//
// Expected: formatted into a buffer large enough, the parameters give back
// the last text that was not empty, less one trailing newline (the pieces
// between the commas, rejoined); a smaller buffer holds a prefix of that,
// terminated, and nothing is written past a buffer. The script's blocks all
// return to the host.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_server.h"
#include "fuzz/fuzz_target.h"
#include "simhost/scripts/module_script_caller.h"
#include "simhost/stand_in_state.h"

namespace {

const char* const SCRIPT_NAMES[] = {"Veld_Stillmark", "Veld_AFK_Vehicle_Check"};

fuzz::FuzzServer& Server() {
  static fuzz::FuzzServer* server = new fuzz::FuzzServer({});
  return *server;
}

// The text the parameters stand for once parsed.
std::string Parsed(const std::string& text) {
  if (!text.empty() && text.back() == '\n') return text.substr(0, text.size() - 1);
  return text;
}

// Formats into a block of exactly `size` bytes, so that a write past it is
// the sanitizer's; the text is what the buffer holds up to its terminator.
std::string Format_Into(const simhost::ModuleScriptCaller& caller, void* script, int32_t size) {
  const size_t bytes = size > 0 ? static_cast<size_t>(size) : 1;
  std::unique_ptr<char[]> buffer(new char[bytes]);
  std::memset(buffer.get(), 0x7F, bytes);
  caller.Format_Parameters(script, buffer.get(), size);
  if (size <= 0) {
    fuzz::Expect(buffer[0] == 0x7F,
                 "Format_Parameters wrote into a buffer of size " + std::to_string(size));
    return "";
  }
  const void* end = std::memchr(buffer.get(), '\0', bytes);
  fuzz::Expect(end != nullptr, "Format_Parameters left a buffer of " + std::to_string(size) +
                                   " bytes without its terminator");
  return std::string(buffer.get(), static_cast<const char*>(end) - buffer.get());
}

// One input, inside the server's directory.
void Play(fuzz::FuzzServer& /*server*/, const uint8_t* data, size_t size) {
  if (size == 0) return;
  const uint64_t live_before = fuzz::Live_Host_Blocks();
  const simhost::ModuleScriptCaller& caller = simhost::StandIn().attached_scripts.Caller();

  const uint8_t choice = data[0];
  const char* name = SCRIPT_NAMES[choice & 1];
  size_t used = 0;
  const std::string first = fuzz::Text_Until_Nul(data + 1, size - 1, &used);
  const bool has_second = 1 + used < size;
  const std::string second =
      has_second ? fuzz::Text_Until_Nul(data + 1 + used, size - 1 - used) : "";

  void* script = caller.Create(name);
  fuzz::Expect(script != nullptr, std::string("no script ") + name);
  caller.Parse_Parameters(script, first.c_str());
  if (has_second) caller.Parse_Parameters(script, second.c_str());
  const std::string& last = !second.empty() ? second : first;
  const std::string expected = last.empty() ? "" : Parsed(last);

  const auto whole = static_cast<int32_t>(expected.size() + 1);
  fuzz::Expect_Same_Text(Format_Into(caller, script, whole), expected,
                         "the parameters formatted into a buffer that holds them");
  // A buffer of any size up to the whole text, and the sizes with no room.
  const int32_t smaller = static_cast<int32_t>((choice >> 1) % static_cast<uint32_t>(whole + 1));
  const std::string cut = Format_Into(caller, script, smaller);
  fuzz::Expect(cut.size() < static_cast<size_t>(smaller > 0 ? smaller : 1) &&
                   expected.compare(0, cut.size(), cut) == 0,
               "the parameters formatted into " + std::to_string(smaller) + " bytes: \"" +
                   fuzz::Escaped(cut) + "\" is no prefix of \"" + fuzz::Escaped(expected) + "\"");
  Format_Into(caller, script, 0);
  Format_Into(caller, script, -1 - (choice >> 4));
  fuzz::Expect_Same_Text(caller.Script_Name(script), name, "the script's name");

  caller.Destroy(script);
  fuzz::Expect_Sound_Host("a script with these parameters", live_before);
}

}  // namespace

STILLMARK_FUZZ_TARGET(Server, Play)
