// The check of a settings file: what it sets on every map and what is wrong
// with it, each finding with its line. The file is read as the host's INI
// loader reads it (ini_listing.h) and each key as the plug-in reads it: from
// [General], then from the map's own section, else the key's default.
#pragma once

#include <string>
#include <vector>

#include "tools/stillmark-host/cli/ini_listing.h"
#include "tools/stillmark-host/cli/settings_keys.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

struct Finding {
  int line;
  std::string message;
};

// One key's value on a map, and where it comes from.
struct KeyInEffect {
  const SettingKey* key;
  std::string value;   // as the plug-in holds it (before a minimum is applied)
  std::string source;  // "[General] line 12", "[Glasswater] line 40" or "default"
};

struct SectionValues {
  std::string name;               // as the file writes it, or as asked for
  bool present = false;           // the file has a section of that name
  std::vector<KeyInEffect> keys;  // in the order of SETTING_KEYS
};

struct SettingsCheck {
  std::vector<Finding> findings;    // by line
  SectionValues general;            // also what a map without a section gets
  std::vector<SectionValues> maps;  // every map section, in the order of the file
};

SettingsCheck Check_Settings(const IniListing& listing);

// The values on the named map (compared without regard to case), whether the
// file has a section for it or not.
SectionValues Values_On_Map(const IniListing& listing, const std::string& map);

}  // namespace stillmark_host::cli
