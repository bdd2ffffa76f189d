#include "tools/stillmark-host/cli/settings_keys.h"

#include <algorithm>
#include <vector>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Same_Name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Letters to add, drop or change to turn one name into the other.
size_t Edit_Distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      const size_t change = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, change});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

const SettingKey* Find_Setting_Key(std::string_view name) {
  for (const SettingKey& key : SETTING_KEYS) {
    if (Same_Name(key.name, name)) return &key;
  }
  return nullptr;
}

const SettingKey& Nearest_Setting_Key(std::string_view name) {
  const SettingKey* nearest = &SETTING_KEYS[0];
  size_t best = Edit_Distance(name, nearest->name);
  for (const SettingKey& key : SETTING_KEYS) {
    const size_t distance = Edit_Distance(name, key.name);
    if (distance < best) {
      best = distance;
      nearest = &key;
    }
  }
  return *nearest;
}

const char* Key_Type_Name(KeyType type) {
  switch (type) {
    case KeyType::INTEGER:
      return "whole number";
    case KeyType::BOOLEAN:
      return "true or false";
    case KeyType::TEXT:
      return "text";
  }
  return "";
}

}  // namespace stillmark_host::cli
