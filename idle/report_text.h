// Composing the idle report line and the page command in fixed buffers.
// Nothing is ever written past a buffer: a text too long for its buffer is cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/accessors.h"

// The report holds at most 255 characters, the page what the host console
// takes (HOST_CONSOLE_COMMAND_LIMIT characters).
constexpr size_t IDLE_REPORT_BYTES = 256;
constexpr size_t IDLE_PAGE_BYTES = HOST_CONSOLE_COMMAND_LIMIT + 1;

// What one report says; a piece appears only when its quantity is unchanged.
struct IdleReport {
  const char* name;   // from a remote client: control characters are shown as '?'
  int32_t player_id;  // names the player instead when name is null
  bool position_unchanged;
  int32_t position_count;
  std::string_view near_building;  // empty or a text such as ", near Refinery"
  bool score_unchanged;
  float new_score;
  int32_t score_count;
  bool facing_unchanged;
  int32_t facing_count;
  bool shots_unchanged;
  int32_t shots_count;
};

// "[AFK] <name>'s" then the pieces in the order position, score, facing,
// shots, then " hasn't changed.", cut to the buffer. Without a name,
// "[AFK] player <player id>'s" begins it. Gives the length of the text.
size_t Compose_Idle_Report(const IdleReport& report, char (&text)[IDLE_REPORT_BYTES]);

// Takes the page text of a settings load: what follows the player's ID in
// every page until the next load. A missing page text (null) is the empty text.
void Prepare_Idle_Page(const char* page_text);

// "ppage <player id> <page text>", the page text of the last load inserted
// unchanged, cut to the buffer. False when it was cut: such a page is never
// sent (the settings take no page text that long).
bool Compose_Idle_Page(int32_t player_id, char (&command)[IDLE_PAGE_BYTES]);
