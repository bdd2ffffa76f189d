/*
 * Matches a written name against the key table, either exactly or by closeness. Both searches walk
 * the table in order and fold only A to Z, and the closeness is an edit distance computed in a
 * fixed row on the stack. The name is read by its length, so it can point into a longer line.
 */
#include "settings/setting_lookup.h"

#include <cstring>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The longest key name, and one more for the row of the distance.
constexpr size_t LONGEST_KEY = [] {
  size_t longest = 0;
  for (const SettingKey& key : SETTING_KEYS) {
    size_t length = 0;
    while (key.name[length] != '\0') ++length;
    if (length > longest) longest = length;
  }
  return longest;
}();

// Letters to add, drop or change to turn the name into the key's name.
size_t Edit_Distance(const char* name, size_t length, const char* key) {
  const size_t key_length = std::strlen(key);
  // One row is enough for any key of the table; a longer key would overrun it. For "ab" against
  // "b" the row goes from 0 1 to 1 1 to 2 1, so the distance is 1.
  size_t row[LONGEST_KEY + 1];
  for (size_t j = 0; j <= key_length; ++j) row[j] = j;
  for (size_t i = 1; i <= length; ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= key_length; ++j) {
      const size_t above = row[j];
      const size_t change = diagonal + (Lower(name[i - 1]) == Lower(key[j - 1]) ? 0 : 1);
      size_t best = above + 1;
      if (row[j - 1] + 1 < best) best = row[j - 1] + 1;
      if (change < best) best = change;
      row[j] = best;
      // The old value above is the diagonal neighbour of the next column.
      diagonal = above;
    }
  }
  return row[key_length];
}

}  // namespace

const SettingKey* Find_Setting_Key(const char* name, size_t length) {
  for (const SettingKey& key : SETTING_KEYS) {
    if (std::strlen(key.name) != length) continue;
    size_t i = 0;
    while (i < length && Lower(key.name[i]) == Lower(name[i])) ++i;
    if (i == length) return &key;
  }
  return nullptr;
}

const SettingKey& Nearest_Setting_Key(const char* name, size_t length) {
  const SettingKey* nearest = &SETTING_KEYS[0];
  size_t best = Edit_Distance(name, length, nearest->name);
  for (const SettingKey& key : SETTING_KEYS) {
    const size_t distance = Edit_Distance(name, length, key.name);
    // A strict comparison keeps the earlier key on a tie.
    if (distance < best) {
      best = distance;
      nearest = &key;
    }
  }
  return *nearest;
}
