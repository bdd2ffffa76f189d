/*
 * Decides whether a setting's text can be used, and turns lists of words into bit sets.
 * Text_Refusal picks the check by the rule's kind of text and returns the reason for a refusal, or
 * null to accept. The word functions walk their comma-separated texts in place, so nothing here
 * allocates memory or keeps state between calls.
 */
#include "settings/setting_rules.h"

#include <cstring>

namespace {

// The refusals of a text too long for the console; the numbers follow the limits.
static_assert(HOST_CONSOLE_COMMAND_LIMIT == 255 && PAGE_TEXT_LIMIT == 237 &&
                  ACTION_COMMAND_LIMIT == 246,
              "the refusals below name these limits");
// The two characters of %d become up to eleven: 246 - 2 + 11 = 255.
constexpr const char* ACTION_TOO_LONG =
    "is longer than 246 characters: with the longest player ID (-2147483648) the command "
    "would exceed the console's 255 characters and be cut; the action is off";
// "ppage ", the ID and a space take 6 + 11 + 1 = 18 characters, and 237 + 18 = 255.
constexpr const char* PAGE_TOO_LONG =
    "is longer than 237 characters: with the longest player ID (-2147483648) the page "
    "(\"ppage <ID> <text>\") would exceed the console's 255 characters and be cut; no page is "
    "sent";

size_t Length(const char* text) { return std::strlen(text); }

}  // namespace

const char* Text_Refusal(const SettingRule& rule, const char* text) {
  switch (rule.text) {
    case TextKind::CHOICE:
      return Is_Choice(rule.choices, text) ? nullptr : rule.refusal;
    case TextKind::CONSOLE_ACTION:
      // Empty text must pass before the form is checked, since Is_Player_Action refuses a text
      // without %d.
      if (text[0] == '\0') return nullptr;
      if (!Is_Player_Action(text)) return rule.refusal;
      return Length(text) > static_cast<size_t>(ACTION_COMMAND_LIMIT) ? ACTION_TOO_LONG : nullptr;
    case TextKind::CHOICE_LIST:
      return Choice_Set(rule.choices, text) != 0 ? nullptr : rule.refusal;
    case TextKind::PAGE_TEXT:
      return Length(text) > static_cast<size_t>(PAGE_TEXT_LIMIT) ? PAGE_TOO_LONG : nullptr;
    case TextKind::ANY:
    case TextKind::NAME_LIST:
      break;
  }
  return nullptr;
}

bool Text_Accepted(const SettingRule& rule, const char* text) {
  return Text_Refusal(rule, text) == nullptr;
}

bool Is_Choice(const char* words, const char* text) {
  const size_t length = std::strlen(text);
  for (const char* word = words;; ++word) {
    const char* end = std::strchr(word, ',');
    const size_t word_length = end != nullptr ? static_cast<size_t>(end - word) : std::strlen(word);
    // Comparing the lengths first keeps the beginning of a word from matching. Case matters here.
    if (word_length == length && std::strncmp(word, text, length) == 0) return true;
    if (end == nullptr) return false;
    // The loop's increment then steps over the comma.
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
    // One unknown or empty item voids the whole list, so "a,,b" gives 0. A place of 32 or more has
    // no bit in the result.
    if (place < 0 || place >= 32) return 0;
    // With the words "a,b,c", the list "c, a" sets bits 2 and 0, giving 5; a repeated item changes
    // nothing.
    set |= 1u << place;
    if (*end == '\0') return set;
    item = end;
  }
}

// Accepts exactly one %d and no other use of %: "x %d" passes, while "x", "%d %d" and "%d %%"
// fail.
bool Is_Player_Action(const char* command) {
  int player_ids = 0;
  for (const char* at = std::strchr(command, '%'); at != nullptr; at = std::strchr(at + 2, '%')) {
    if (at[1] != 'd') return false;
    ++player_ids;
  }
  return player_ids == 1;
}

bool Is_Utf8(const char* text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text);
  while (*at != 0) {
    const unsigned char lead = *at;
    size_t follow = 0;
    uint32_t least = 0;
    if (lead < 0x80) {
      ++at;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3, least = 0x10000;
    } else {
      return false;
    }
    // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. E2 82 AC gives 0x20AC.
    uint32_t character = lead & (0x3F >> follow);
    for (size_t i = 1; i <= follow; ++i) {
      // The terminator fails this test too, so a sequence cut short is never read past its end.
      if ((at[i] & 0xC0) != 0x80) return false;
      character = (character << 6) | (at[i] & 0x3F);
    }
    // The least value refuses a character written in too many bytes: E0 9F BF gives 0x7FF, below
    // 0x800.
    if (character < least || character > 0x10FFFF) return false;
    if (character >= 0xD800 && character <= 0xDFFF) return false;
    at += follow + 1;
  }
  return true;
}

// A count below 1 is taken as 1. The cast comes first so that the product is made in 64 bits:
// 100000 times 100000 does not fit in 32.
int64_t Count_Seconds(int32_t count, int32_t wait_time) {
  return static_cast<int64_t>(count > 1 ? count : 1) * wait_time;
}
