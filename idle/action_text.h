// The operator's action on a player reported idle: the console command made
// from action_command, and the server-log line that says it ran. Only the
// player's ID goes into the command; nothing the player controls (his name,
// his chat) ever does. Nothing is written past a buffer: a text too long for
// its buffer is cut.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/accessors.h"

// The command holds at most the host console's HOST_CONSOLE_COMMAND_LIMIT characters.
constexpr size_t IDLE_ACTION_BYTES = HOST_CONSOLE_COMMAND_LIMIT + 1;
// The line holds its words, a name of 255 characters and a whole command.
constexpr size_t IDLE_ACTION_LINE_BYTES = 640;

// The command text with its first "%d" replaced by the player's ID, every
// other character copied as it is (the settings take only a command with
// exactly one "%d" and no other '%', short enough for any ID), cut to the
// buffer. False when it was cut: a cut command is never run.
bool Compose_Action_Command(const char* command_text, int32_t player_id,
                            char (&command)[IDLE_ACTION_BYTES]);

// "Stillmark ran the action for <name> (player <id>) after <n> reports in a
// row: <command>" ("1 report" for one); the name with control characters shown as '?' and cut at
// 255 characters; without a name (null), "... for player <id> after ...".
void Compose_Action_Line(const char* name, int32_t player_id, int32_t reports, const char* command,
                         char (&line)[IDLE_ACTION_LINE_BYTES]);
