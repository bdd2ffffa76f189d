/*
 * Gives each kind of produced line its display name; a value outside the enum falls past the
 * switch and yields "?".
 */
#include "tools/stillmark-host/match/plugin_output.h"

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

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

}  // namespace stillmark_host::match
