// Every key of stillmark.ini as the settings check knows it: the plug-in's
// key table (settings/settings_table.h), with its name, type, default
// (written as a file would hold it) and rule. A new key is one more row there.
//
// Each key is read as the plug-in reads it: first from [General], then from
// the section named after the current map, and a key that neither section
// holds takes its default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/settings_table.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

using KeyType = ::SettingType;
using ::SETTING_KEYS;
using ::SettingKey;

// The key of that name, compared as the host compares names (A to Z without
// regard to case); null for a name no setting has.
const SettingKey* Find_Setting_Key(std::string_view name);

// The known key whose name is nearest to the given one (fewest letters to
// add, drop or change, case ignored); the first such key in the table.
const SettingKey& Nearest_Setting_Key(std::string_view name);

// "whole number", "true or false", "text"
const char* Key_Type_Name(KeyType type);

}  // namespace stillmark_host::cli
