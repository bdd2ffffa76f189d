/*
 * Compares the player count with the minimum at each call and keeps the last answer in one
 * module-wide flag, so that a log line goes out only when the answer flips.
 */
#include "idle/player_gate.h"

#include "log/format_string.h"
#include "log/game_log.h"

namespace {

bool gate_closed = false;

}  // namespace

bool Enough_Players(uint32_t players, uint32_t needed) {
  const bool closed = players < needed;
  // With needed at 2, the counts 1, 1, 2 log twice: closing at the first, opening at the third.
  if (closed == gate_closed) return !closed;
  gate_closed = closed;
  const unsigned in_game = players;
  const unsigned least = needed;
  const FormattedText message =
      closed ? Format_String(
                   "too few players: %u in the game, min_players is %u; nobody is examined until "
                   "there are %u",
                   in_game, least, least)
             : Format_String(
                   "enough players again: %u in the game, min_players is %u; players are examined",
                   in_game, least);
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
  return !closed;
}

void Reset_Player_Gate() { gate_closed = false; }
