/*
 * Gives each kind of plug-in output a readable label, and "?" for a value outside the enumeration.
 */
#include "simhost/match/plugin_output.h"

namespace simhost::match {

const char* Output_Kind_Name(OutputKind kind) {
  switch (kind) {
    case OutputKind::SERVER_LOG:
      return "server log";
    case OutputKind::CONSOLE:
      return "console";
    case OutputKind::GAME_LOG:
      return "game log";
  }
  return "?";
}

}  // namespace simhost::match
