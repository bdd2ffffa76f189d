// The keys of stillmark.ini, one row each. Everything the system knows of a
// key comes from its row: the IdleSettings field and its read, the status
// line, the values the test build hands the tests, stillmark-host
// --check-ini's key table, and the key list the package check holds the
// sample stillmark.ini and GUIDE.txt to. A new key is one more row (and its
// use, its text in the sample and the guide: CONTRIBUTING.md).
//
// The rows are in the order the load reads the keys, which is also their
// order in IdleSettings, in the status line and in --check-ini's listing. The
// first six are the detector's first keys, read in this order since the first
// version; new keys go at the end.
//
// X(key, type, default, construction value, rule, status form):
//   key                 the key's name in the file and the IdleSettings field it fills
//   type                INTEGER (int32_t), BOOLEAN (bool) or TEXT (a host text, char*)
//   default             the value when neither section holds the key
//   construction value  the field's value until the first load; a text's is
//                       nullptr (none) or "" (the empty text)
//   rule                what a value may be (settings/setting_rules.h)
//   status form         how the status line shows the value (settings/setting_rules.h)
#pragma once

#include "host/accessors.h"
#include "settings/setting_rules.h"

// idle_signs: its words, in the order of the bits of an idle sign set
// (Choice_Set), and all three its default; the status line shows this many
// characters of a list, the default with blanks after its commas and more.
#define IDLE_SIGN_WORDS "position,score,facing"
constexpr uint32_t IDLE_SIGN_POSITION = 1u << 0;
constexpr uint32_t IDLE_SIGN_SCORE = 1u << 1;
constexpr uint32_t IDLE_SIGN_FACING = 1u << 2;
constexpr uint32_t ALL_IDLE_SIGNS = IDLE_SIGN_POSITION | IDLE_SIGN_SCORE | IDLE_SIGN_FACING;
constexpr int32_t IDLE_SIGNS_SHOWN = 32;

// clang-format off
#define STILLMARK_SETTINGS_KEYS(X)                                                                 \
  /* seconds between a player's snapshot and the check; a timer of no seconds would fire at once, \
     again and again */                                                                            \
  X(wait_time, INTEGER, 1, 99999, Noted_When_Not_Set(Least_Value(1), "1 second is used"),         \
    SHOWN_AS_IS)                                                                                   \
  /* a score gain of at most this many points counts as no change */                               \
  X(score_threshold, INTEGER, 1, 99999, ANY_VALUE, SHOWN_AS_IS)                                    \
  /* page a player reported idle */                                                                \
  X(pm_afk_marked_player, BOOLEAN, true, false, ANY_VALUE, SHOWN_AS_IS)                            \
  /* skip the score check while the player's team has lost its power plant */                      \
  X(no_pointscheck_dead_pp, BOOLEAN, true, false, ANY_VALUE, SHOWN_AS_IS)                          \
  /* skip the score check while the player's team has lost its refinery */                         \
  X(no_pointscheck_dead_ref, BOOLEAN, true, false, ANY_VALUE, SHOWN_AS_IS)                         \
  /* the text of the page; a page whose text no section sets is not sent; the status line     \
     shows 300 characters of it, room for the seconds beside the counts */                        \
  X(pm_marked_player_string, TEXT, "null", "", Noted_When_Not_Set(Page_Text(), "no page is sent"), \
    Shown_Quoted_Cut(300))                                                                          \
  /* any: a report when one of the idle_signs is unchanged; all: only when every one of them      \
     taken is */                                                                                   \
  X(report_when, TEXT, "any", nullptr, Choice("any,all", "is not any or all; any is used"),       \
    SHOWN_AS_IS)                                                                                   \
  /* fewer players in the game: nobody is examined */                                              \
  X(min_players, INTEGER, 2, 99999, Count(), SHOWN_AS_IS)                                          \
  /* page from this report in a row on */                                                          \
  X(page_after, INTEGER, 1, 99999, Count(), SHOWN_WITH_SECONDS)                                           \
  /* run the action at this report in a row */                                                     \
  X(action_after, INTEGER, 0, 99999, Count("never"), SHOWN_WITH_SECONDS)                           \
  /* the action: a console command with one %d for the player's ID, or "" (no action); one that  \
     any player ID could push past the console's limit is refused */                               \
  X(action_command, TEXT, "", nullptr,                                                             \
    Console_Action("needs exactly one %d (the player's ID) and no other % sequence; the action "  \
                   "is off"),                                                                      \
    Shown_Quoted(HOST_CONSOLE_COMMAND_LIMIT))                                                      \
  /* player names separated by commas, never reported, read whole however long; the status line  \
     shows 200 characters */                                                                       \
  X(exempt_players, TEXT, "", nullptr, Name_List(), Shown_Quoted_Cut(200))                         \
  /* read the settings again when the map changes */                                               \
  X(reload_on_map_change, BOOLEAN, false, false, ANY_VALUE, SHOWN_AS_IS)                           \
  /* the signs report_when looks at: position, score and facing, separated by commas; a sign not   \
     listed never makes a player idle */                                                           \
  X(idle_signs, TEXT, IDLE_SIGN_WORDS, nullptr,                                                    \
    Choice_List(IDLE_SIGN_WORDS, "is not a list of position, score and facing; "                  \
                                 "position,score,facing is used"),                                 \
    Shown_Quoted_Cut(IDLE_SIGNS_SHOWN))
// clang-format on

// The type of the field a key of each type fills.
template <SettingType>
struct SettingField;
template <>
struct SettingField<SettingType::INTEGER> {
  using Type = int32_t;
};
template <>
struct SettingField<SettingType::BOOLEAN> {
  using Type = bool;
};
template <>
struct SettingField<SettingType::TEXT> {
  using Type = char*;
};

// A key's row as data, for those who go through the keys at run time.
struct SettingKey {
  const char* name;
  SettingType type;
  // The value when neither section holds the key, as a file would write it.
  const char* default_value;
  SettingRule rule;
  StatusForm status;
};

// A default as a file writes it: a number or a boolean as its letters, a text as it is.
#define STILLMARK_SETTING_DEFAULT_TEXT_INTEGER(value) #value
#define STILLMARK_SETTING_DEFAULT_TEXT_BOOLEAN(value) #value
#define STILLMARK_SETTING_DEFAULT_TEXT_TEXT(value) value
#define STILLMARK_SETTING_KEY_ROW(key, type, default_value, construction, rule, status)           \
  SettingKey{#key, SettingType::type, STILLMARK_SETTING_DEFAULT_TEXT_##type(default_value), rule, \
             status},
inline constexpr SettingKey SETTING_KEYS[] = {STILLMARK_SETTINGS_KEYS(STILLMARK_SETTING_KEY_ROW)};
#undef STILLMARK_SETTING_KEY_ROW

inline constexpr size_t SETTING_KEY_COUNT = sizeof(SETTING_KEYS) / sizeof(SETTING_KEYS[0]);
