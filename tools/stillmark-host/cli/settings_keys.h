// Every key of stillmark.ini as the settings check knows it: its name, its
// type, its default (written as a file would hold it) and what a value may
// be. This table is the check's only list of keys; a new key is one more row.
//
// Each key is read as the plug-in reads it: first from [General], then from
// the section named after the current map, and a key that neither section
// holds takes its default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

enum class KeyType { INTEGER, BOOLEAN, TEXT };

// What a text value must be, beyond a text.
enum class TextRule {
  ANY,             // any text
  PAGE_TEXT,       // the text of the page command "ppage <id> <text>"
  CHOICE,          // one of the words in `choices`
  CONSOLE_ACTION,  // a host console command with exactly one %d (the player's ID)
  NAME_LIST,       // player names separated by commas
};

struct SettingKey {
  const char* name;
  KeyType type;
  // The value when neither section holds the key, as a file would write it.
  const char* default_value;
  // INTEGER: whether the key has a least value, and which.
  bool has_minimum = false;
  int32_t minimum = 0;
  // INTEGER: a value below the minimum is taken as the minimum (the plug-in
  // says so in the game log); otherwise such a value is simply out of range.
  bool below_minimum_taken_as_minimum = false;
  // INTEGER: a value below the minimum is taken as the default (the plug-in
  // says so in the game log).
  bool below_minimum_takes_default = false;
  // INTEGER: what the value 0 means, when it means something of its own.
  const char* zero_means = "";
  TextRule rule = TextRule::ANY;
  const char* choices = "";  // CHOICE: the allowed words, separated by commas
};

// A text is read into a buffer of 500 bytes: at most 499 characters count.
inline constexpr size_t TEXT_VALUE_LIMIT = 499;

// In the order the plug-in reads them.
inline constexpr SettingKey SETTING_KEYS[] = {
    {.name = "wait_time",
     .type = KeyType::INTEGER,
     .default_value = "1",
     .has_minimum = true,
     .minimum = 1,
     .below_minimum_taken_as_minimum = true},
    {.name = "score_threshold", .type = KeyType::INTEGER, .default_value = "1"},
    {.name = "pm_afk_marked_player", .type = KeyType::BOOLEAN, .default_value = "true"},
    {.name = "no_pointscheck_dead_pp", .type = KeyType::BOOLEAN, .default_value = "true"},
    {.name = "no_pointscheck_dead_ref", .type = KeyType::BOOLEAN, .default_value = "true"},
    {.name = "pm_marked_player_string",
     .type = KeyType::TEXT,
     .default_value = "null",
     .rule = TextRule::PAGE_TEXT},
    {.name = "report_when",
     .type = KeyType::TEXT,
     .default_value = "any",
     .rule = TextRule::CHOICE,
     .choices = "any,all"},
    {.name = "min_players",
     .type = KeyType::INTEGER,
     .default_value = "2",
     .has_minimum = true,
     .minimum = 0,
     .below_minimum_takes_default = true},
    {.name = "page_after",
     .type = KeyType::INTEGER,
     .default_value = "1",
     .has_minimum = true,
     .minimum = 0,
     .below_minimum_takes_default = true},
    {.name = "action_after",
     .type = KeyType::INTEGER,
     .default_value = "0",
     .has_minimum = true,
     .minimum = 0,
     .below_minimum_takes_default = true,
     .zero_means = "never"},
    {.name = "action_command",
     .type = KeyType::TEXT,
     .default_value = "",
     .rule = TextRule::CONSOLE_ACTION},
    {.name = "exempt_players",
     .type = KeyType::TEXT,
     .default_value = "",
     .rule = TextRule::NAME_LIST},
    {.name = "reload_on_map_change", .type = KeyType::BOOLEAN, .default_value = "false"},
};

// The key of that name, compared as the host compares names (A to Z without
// regard to case); null for a name no setting has.
const SettingKey* Find_Setting_Key(std::string_view name);

// The known key whose name is nearest to the given one (fewest letters to
// add, drop or change, case ignored); the first such key in the table.
const SettingKey& Nearest_Setting_Key(std::string_view name);

// "whole number", "true or false", "text"
const char* Key_Type_Name(KeyType type);

}  // namespace stillmark_host::cli
