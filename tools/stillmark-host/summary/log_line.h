// One line of the daily logs the plug-in writes, read back: the time stamp
// every line starts with, the server log's report and action lines, and the
// game log's lines of Stillmark's that say which settings are in force (the
// status line after each settings load, and a line at each change of map).
// A line is read exactly as the plug-in writes it, or not at all: the reason
// it cannot be read is given back, and nothing is guessed.
#pragma once

#include <cstdint>
#include <string>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::summary {

// A count the line does not carry.
constexpr int32_t NO_COUNT = -1;

// "[hh:mm:ss] rest": the second of the day and the rest after the blank.
// False for any other start (hours 00 to 23, minutes and seconds 00 to 59,
// two digits each).
bool Read_Stamp(const std::string& line, int& second_of_day, std::string& rest);

// "[AFK] NAME's position(count: N[, near X]) score(S, count: N) facing(count: N)
// shots fired with infantry(count: N) hasn't changed.", pieces in that order,
// each at most once. The name may hold anything, "'s" and whole report texts
// included: it ends at the "'s" after which the rest reads as the pieces.
struct ReportLine {
  std::string name;
  int32_t position = NO_COUNT;
  std::string near_building;  // ", near Refinery", or empty
  int32_t score = NO_COUNT;
  std::string score_value;  // the score as written
  int32_t facing = NO_COUNT;
  int32_t shots = NO_COUNT;
};

// "Stillmark ran the action for NAME (player N) after K reports in a row: COMMAND"
// (or "... for player N after 1 report in a row: ..." when the plug-in had no name).
struct ActionLine {
  std::string name;  // "player N" when the line names no player
  int32_t player_id = 0;
  int32_t reports = 0;
  std::string command;
};

enum class ServerLineKind { REPORT, ACTION, UNREADABLE };

// A server-log line's message (after the stamp). UNREADABLE with the reason in why.
ServerLineKind Read_Server_Message(const std::string& message, ReportLine& report,
                                   ActionLine& action, std::string& why);

// What a game-log line of Stillmark's says of the settings in force from its
// time on. wait_time and the page rule come from the status line's values;
// the map from its "map section NAME", or from a map line.
struct SettingsLine {
  enum class Kind {
    STATUS,  // the status line after a settings load
    MAP,     // the line at a change of map
    IDLE,    // a start-up line ending "the plug-in stays idle": no settings, no reports
  };
  Kind kind = Kind::STATUS;
  std::string map;  // empty: the line names no map ("no map section")
  int32_t wait_time = NO_COUNT;
  bool pm_afk_marked_player = false;
  int32_t page_after = 1;
  // Whether the plug-in found the host's console (pages go through it): the
  // status line names Host_Console_Input among the bindings left out, or not;
  // a map line does not say.
  enum class Console { BOUND, LEFT_OUT, NOT_SAID };
  Console console = Console::NOT_SAID;
  // False when the load that wrote the line said no section set the page
  // text: no page is sent then.
  bool page_text_set = true;
};

enum class GameLineKind {
  SETTINGS,      // a status, map or idle line of Stillmark's
  OTHER,         // any other line of the game log (the host's own, the change notice, ...)
  UNREADABLE,    // a line of Stillmark's that does not read as one of its kinds
  NO_PAGE_TEXT,  // the load's line that no section set the page text
};

// A game-log line's text after the stamp: "HEADER message".
GameLineKind Read_Game_Message(const std::string& text, SettingsLine& settings, std::string& why);

}  // namespace stillmark_host::summary
