// What the module's loaded settings make it do, seen from the host's side: a
// new detector on the watched player's soldier takes its snapshot (slot 12,
// timer 1) and starts its check timer, whose length is the wait_time in
// effect; then the check comes (timer 2) and, with the soldier unmoved,
// reports and perhaps pages. The script is destroyed and its timers dropped.
// And the two settings targets' input, put on the server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_server.h"

namespace fuzz {

struct ObservedSettings {
  // The check timer's length in seconds; negative when none was started.
  double wait_seconds = -1.0;
  std::vector<std::string> server_log;  // the report, when the check made one
  std::vector<std::string> pages;
};

// A settings target's input: the map's name up to the first newline, then
// the file's bytes. The map's name is cut as the host's map names are (short
// texts without a NUL).
struct SettingsInput {
  std::string map;
  std::string content;
};

// Reads the input, makes its map the host's current one and writes the
// bytes as stillmark.ini.
SettingsInput Put_Settings_Input(FuzzServer& server, const uint8_t* data, size_t size);

// Runs one snapshot and one check of a new detector on the watched player.
ObservedSettings Observe_Settings(FuzzServer& server);

// The game log's texts of a settings load, as the module writes them.
std::string Settings_Notice();
std::string Below_Minimum_Line(int given);

// The one line of a load whose file sets nothing, in place of the notice: a
// file with nothing but blanks and line ends (after a UTF-8 byte order mark),
// one where no line begins (after blanks) with '[', one where no other line
// after the first such holds '=', and with the host's INI a file that begins
// with a UTF-16 byte order mark. The empty text for a file the readers are
// handed.
std::string Sets_Nothing_Line(const std::string& content, bool host_ini);

}  // namespace fuzz
