// What the plug-in produced during a match: lines of the server log, commands
// handed to the host console, lines of the game log, each with the match time
// at which it appeared.
#pragma once

#include <string>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

enum class OutputKind { SERVER_LOG, CONSOLE, GAME_LOG };

// "server log", "console", "game log"
const char* Output_Kind_Name(OutputKind kind);

struct ProducedLine {
  double at;
  OutputKind kind;
  // Server log: the message; game log: "header message"; both without the
  // "[hh:mm:ss] " stamp of the wall clock when it is well formed (a malformed
  // line is kept whole, so that a check shows it). Console: the command.
  std::string text;
};

}  // namespace stillmark_host::match
