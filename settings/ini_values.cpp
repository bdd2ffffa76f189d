/*
 * Turns setting text into a number, where strtol lets trailing text pass, or into a flag, where
 * the whole text must match one listed word.
 */
#include "settings/ini_values.h"

#include <climits>
#include <cstdlib>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The word must be in lower case already, as only the text is folded. Testing for the end after
// the comparison keeps both reads within their strings.
bool Equal_Ignoring_Case(const char* text, const char* word) {
  for (;; ++text, ++word) {
    if (Lower(*text) != *word) return false;
    if (*word == '\0') return true;
  }
}

}  // namespace

bool Parse_Ini_Int(const char* text, int32_t& value) {
  char* end = nullptr;
  // strtol clamps to the range of long; the clamp below makes it 32 bits
  // whatever the width of long.
  const long parsed = std::strtol(text, &end, 10);
  // strtol leaves end at the start when it found no digits.
  if (end == text) return false;
  if (parsed > INT32_MAX) {
    value = INT32_MAX;
  } else if (parsed < INT32_MIN) {
    value = INT32_MIN;
  } else {
    value = static_cast<int32_t>(parsed);
  }
  return true;
}

bool Parse_Ini_Bool(const char* text, bool& value) {
  static const char* const truths[] = {"true", "yes", "on", "1"};
  static const char* const falsehoods[] = {"false", "no", "off", "0"};
  for (const char* word : truths) {
    if (Equal_Ignoring_Case(text, word)) return value = true, true;
  }
  for (const char* word : falsehoods) {
    if (Equal_Ignoring_Case(text, word)) return value = false, true;
  }
  return false;
}
