// Finding a key of the table by a name as a file writes it: the plug-in's
// scan of its settings file and stillmark-host --check-ini use the same.
#pragma once

#include <cstddef>

#include "settings/settings_table.h"

// The key of that name (length characters, not terminated), compared as the
// host compares names (A to Z without regard to case); null for a name no
// setting has.
const SettingKey* Find_Setting_Key(const char* name, size_t length);

// The known key whose name is nearest to the given one (fewest letters to
// add, drop or change, case ignored); the first such key in the table.
const SettingKey& Nearest_Setting_Key(const char* name, size_t length);
