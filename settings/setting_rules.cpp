#include "settings/setting_rules.h"

#include <cstring>

bool Text_Accepted(const SettingRule& rule, const char* text) {
  switch (rule.text) {
    case TextKind::CHOICE:
      return Is_Choice(rule.choices, text);
    case TextKind::CONSOLE_ACTION:
      return text[0] == '\0' || Is_Player_Action(text);
    case TextKind::ANY:
    case TextKind::PAGE_TEXT:
    case TextKind::NAME_LIST:
      break;
  }
  return true;
}

bool Is_Choice(const char* words, const char* text) {
  const size_t length = std::strlen(text);
  for (const char* word = words;; ++word) {
    const char* end = std::strchr(word, ',');
    const size_t word_length = end != nullptr ? static_cast<size_t>(end - word) : std::strlen(word);
    if (word_length == length && std::strncmp(word, text, length) == 0) return true;
    if (end == nullptr) return false;
    word = end;
  }
}

bool Is_Player_Action(const char* command) {
  int player_ids = 0;
  for (const char* at = std::strchr(command, '%'); at != nullptr; at = std::strchr(at + 2, '%')) {
    if (at[1] != 'd') return false;
    ++player_ids;
  }
  return player_ids == 1;
}
