// Every key of the key table is in the operator's package texts, as they lie
// in the source tree (STILLMARK_PACKAGE_TEXTS: cmake/dist): set exactly once
// in [General] of the sample stillmark.ini, and in GUIDE.txt both in the table
// of keys and described under its name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/settings_table.h"

namespace {

std::vector<std::string> Lines_Of(const std::string& name) {
  const std::string path = std::string(STILLMARK_PACKAGE_TEXTS) + "/" + name;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// How many lines of the sample's [General] set the key.
size_t Settings_Of(const std::vector<std::string>& sample, const std::string& key) {
  size_t count = 0;
  bool in_general = false;
  for (const std::string& line : sample) {
    if (line.rfind('[', 0) == 0) {
      in_general = line == "[General]";
    } else if (in_general && line.rfind(key + "=", 0) == 0) {
      ++count;
    }
  }
  return count;
}

// Whether the guide's table of keys has the key's row ("  <key>  <type> ...").
bool Listed(const std::vector<std::string>& guide, const std::string& key) {
  for (const std::string& line : guide) {
    if (line.rfind("  " + key + " ", 0) == 0) return true;
  }
  return false;
}

// Whether the guide describes the key under a heading that names it: a line
// of key names alone, separated by ", " ("action_after, action_command").
bool Described(const std::vector<std::string>& guide, const std::string& key) {
  for (const std::string& line : guide) {
    if (line.empty() || line[0] == ' ') continue;
    std::istringstream names(line);
    bool heading = true;
    bool named = false;
    for (std::string name; std::getline(names, name, ',');) {
      if (!name.empty() && name[0] == ' ') name.erase(0, 1);
      heading = heading && !name.empty() &&
                name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string::npos;
      named = named || name == key;
    }
    if (heading && named) return true;
  }
  return false;
}

TEST(SettingsPackageTexts, EveryKeyIsInTheSampleAndTheGuide) {
  const std::vector<std::string> sample = Lines_Of("stillmark.ini");
  const std::vector<std::string> guide = Lines_Of("GUIDE.txt");
  for (const SettingKey& key : SETTING_KEYS) {
    EXPECT_EQ(Settings_Of(sample, key.name), 1u)
        << "stillmark.ini: [General] must set " << key.name << " exactly once";
    EXPECT_TRUE(Listed(guide, key.name))
        << "GUIDE.txt: no row for " << key.name << " in the table of keys";
    EXPECT_TRUE(Described(guide, key.name))
        << "GUIDE.txt: " << key.name << " is described under no heading";
  }
}

}  // namespace
