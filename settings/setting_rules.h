// What a key of stillmark.ini is and what its values may be: the words the
// key table (settings/settings_table.h) is written in. The plug-in takes a
// value only where these say so (else the key's default, with one game-log
// line); stillmark-host --check-ini judges a file by the same rules.
#pragma once

#include <cstdint>

#include "host/accessors.h"

// A text value is read into a buffer of this many bytes, the terminator
// included: at most SETTINGS_TEXT_LIMIT characters of a value count.
constexpr int32_t SETTINGS_TEXT_BUFFER_SIZE = 500;
constexpr int32_t SETTINGS_TEXT_LIMIT = SETTINGS_TEXT_BUFFER_SIZE - 1;

// INTEGER: a signed 32-bit number; BOOLEAN: true or false; TEXT: a host text.
enum class SettingType : uint8_t { INTEGER, BOOLEAN, TEXT };

// What an integer value below the key's least value is taken as; either way
// one game-log line says so.
enum class BelowLeast : uint8_t {
  NO_LEAST,        // the key has no least value
  TAKEN_AS_LEAST,  // the least value
  TAKES_DEFAULT,   // the key's default
};

// What a text value must be, beyond a text.
enum class TextKind : uint8_t {
  ANY,             // any text
  PAGE_TEXT,       // the text of the page command "ppage <id> <text>"
  CHOICE,          // one of the words of `choices`, exactly these letters (case counts)
  CONSOLE_ACTION,  // no action (the empty text) or a console command: Is_Player_Action
  NAME_LIST,       // player names separated by commas
  CHOICE_LIST,     // one or more of the words of `choices`, separated by commas: Choice_Set
};

// A key's rule: for an integer its least value, for a text what it must be.
struct SettingRule {
  BelowLeast below_least = BelowLeast::NO_LEAST;
  int32_t least = 0;
  // An integer: what the value 0 means, when it means something of its own.
  const char* zero_means = "";
  TextKind text = TextKind::ANY;
  // CHOICE and CHOICE_LIST: the allowed words, separated by commas.
  const char* choices = "";
  // CHOICE, CHOICE_LIST and CONSOLE_ACTION: what the game log says after `<key> "<text>"`
  // of a text the key does not take (the key's default is taken instead).
  const char* refusal = "";
  // Where not empty, a load at which no section sets the key (or no file is
  // read) writes the game-log line `<key> is not set: <not_set>`.
  const char* not_set = "";
};

// Every value the type can hold is taken.
constexpr SettingRule ANY_VALUE{};
// An integer of at least `least`; a value below it is taken as `least`.
constexpr SettingRule Least_Value(int32_t least) {
  return SettingRule{.below_least = BelowLeast::TAKEN_AS_LEAST, .least = least};
}
// A count: 0 or more; a value below 0 takes the key's default.
constexpr SettingRule Count(const char* zero_means = "") {
  return SettingRule{
      .below_least = BelowLeast::TAKES_DEFAULT, .least = 0, .zero_means = zero_means};
}
constexpr SettingRule Page_Text() { return SettingRule{.text = TextKind::PAGE_TEXT}; }
constexpr SettingRule Choice(const char* words, const char* refusal) {
  return SettingRule{.text = TextKind::CHOICE, .choices = words, .refusal = refusal};
}
constexpr SettingRule Console_Action(const char* refusal) {
  return SettingRule{.text = TextKind::CONSOLE_ACTION, .refusal = refusal};
}
constexpr SettingRule Name_List() { return SettingRule{.text = TextKind::NAME_LIST}; }
// The rule, and a line at each load that finds the key set nowhere.
constexpr SettingRule Noted_When_Not_Set(SettingRule rule, const char* what_is_used) {
  rule.not_set = what_is_used;
  return rule;
}

constexpr SettingRule Choice_List(const char* words, const char* refusal) {
  return SettingRule{.text = TextKind::CHOICE_LIST, .choices = words, .refusal = refusal};
}

// How the status line shows a key's value: a number, true or false, or a
// text as it is (SHOWN_AS_IS); or a text in quotes, at most `shown`
// characters of it, with "..." after a text that was cut where `marks_cut`.
// An integer that counts checks in a row is shown with the seconds it stands
// for where `seconds` (Count_Seconds).
struct StatusForm {
  bool quoted = false;
  int32_t shown = 0;
  bool marks_cut = false;
  bool seconds = false;
};

constexpr StatusForm SHOWN_AS_IS{};
constexpr StatusForm Shown_Quoted(int32_t characters) {
  return StatusForm{true, characters, false};
}
constexpr StatusForm Shown_Quoted_Cut(int32_t characters) {
  return StatusForm{true, characters, true};
}
// "<count> (<seconds> s)", or "<count> (<what 0 means>)" for a count of 0
// that means something of its own.
constexpr StatusForm SHOWN_WITH_SECONDS{false, 0, false, true};

// The seconds a player has been idle at the count-th report in a row, with a
// check every wait_time seconds: count times wait_time, a count of 0 taken as
// 1 (the first report is the first that can count); in 64 bits, as both may
// be large.
int64_t Count_Seconds(int32_t count, int32_t wait_time);

// The longest player ID a command can carry: "-2147483648".
constexpr int32_t LONGEST_PLAYER_ID_LENGTH = 11;
// The page command's words around its text: "ppage ", the ID and one blank.
constexpr int32_t PAGE_WORDS_LENGTH = 6 + LONGEST_PLAYER_ID_LENGTH + 1;
// The longest page text a page carries whole for every player ID, within the
// console's HOST_CONSOLE_COMMAND_LIMIT.
constexpr int32_t PAGE_TEXT_LIMIT =
    static_cast<int32_t>(HOST_CONSOLE_COMMAND_LIMIT) - PAGE_WORDS_LENGTH;
// The longest action_command whose command, its "%d" replaced by any player
// ID, stays within the console's limit.
constexpr int32_t ACTION_COMMAND_LIMIT =
    static_cast<int32_t>(HOST_CONSOLE_COMMAND_LIMIT) - LONGEST_PLAYER_ID_LENGTH + 2;

// Why a text key with this rule refuses the text, as the game log says it
// after `<key> "<text>" `; null when the key takes it. A CHOICE takes one of
// its words, a CHOICE_LIST a list of them (Choice_Set), a CONSOLE_ACTION the empty text or a player
// action short enough for the console with any player ID, a PAGE_TEXT a text whose page fits the
// console with any player ID; every other rule takes every text.
const char* Text_Refusal(const SettingRule& rule, const char* text);
bool Text_Accepted(const SettingRule& rule, const char* text);

// The line of an action_after above 0 (the %d) whose action_command is empty.
constexpr const char* ACTION_WITHOUT_COMMAND =
    "action_after %d is set but action_command is empty; the action is off";

// Whether the text is one of the comma-separated words, exactly.
bool Is_Choice(const char* words, const char* text);

// Whether the text is UTF-8 throughout. Player names are compared in UTF-8:
// a name of exempt_players that is not (a file saved in a code page) can
// match no player's name.
bool Is_Utf8(const char* text);

// The words a list names, one bit each by the word's place among `words`
// (the first word bit 0): the list's items are separated by commas, each one
// of the words exactly (case counts) once the blanks around it are dropped;
// a word named twice counts once. 0 when an item is none of the words or
// empty, or the list names none.
uint32_t Choice_Set(const char* words, const char* list);

// action_command: a console command with exactly one "%d" (where the player's
// ID goes) and no other '%' at all ("%%d", "%s", a '%' at the end and a
// second "%d" are refused).
bool Is_Player_Action(const char* command);
