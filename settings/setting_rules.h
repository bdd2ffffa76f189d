// What a key of stillmark.ini is and what its values may be: the words the
// key table (settings/settings_table.h) is written in. The plug-in takes a
// value only where these say so (else the key's default, with one game-log
// line); stillmark-host --check-ini judges a file by the same rules.
#pragma once

#include <cstdint>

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

// Whether a text key with this rule takes the text: a CHOICE one of its
// words, a CHOICE_LIST a list of them (Choice_Set), a CONSOLE_ACTION the empty text or a player
// action; every other rule takes every text.
bool Text_Accepted(const SettingRule& rule, const char* text);

// Whether the text is one of the comma-separated words, exactly.
bool Is_Choice(const char* words, const char* text);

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
