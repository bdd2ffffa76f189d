#include "settings/setting_rules.h"

#include <cstring>

bool Text_Accepted(const SettingRule& rule, const char* text) {
  switch (rule.text) {
    case TextKind::CHOICE:
      return Is_Choice(rule.choices, text);
    case TextKind::CONSOLE_ACTION:
      return text[0] == '\0' || Is_Player_Action(text);
    case TextKind::CHOICE_LIST:
      return Choice_Set(rule.choices, text) != 0;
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

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

// The place of the word among the comma-separated words, or -1.
int Choice_Place(const char* words, const char* word, size_t length) {
  int place = 0;
  for (const char* at = words;; ++place) {
    const char* end = std::strchr(at, ',');
    const size_t word_length = end != nullptr ? static_cast<size_t>(end - at) : std::strlen(at);
    if (word_length == length && std::strncmp(at, word, length) == 0) return place;
    if (end == nullptr) return -1;
    at = end + 1;
  }
}

}  // namespace

uint32_t Choice_Set(const char* words, const char* list) {
  uint32_t set = 0;
  for (const char* item = list;; ++item) {
    const char* end = std::strchr(item, ',');
    if (end == nullptr) end = item + std::strlen(item);
    const char* first = item;
    const char* last = end;
    while (first < last && Is_Blank(*first)) ++first;
    while (last > first && Is_Blank(last[-1])) --last;
    const int place = Choice_Place(words, first, static_cast<size_t>(last - first));
    if (place < 0 || place >= 32) return 0;
    set |= 1u << place;
    if (*end == '\0') return set;
    item = end;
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

int64_t Count_Seconds(int32_t count, int32_t wait_time) {
  return static_cast<int64_t>(count > 1 ? count : 1) * wait_time;
}
