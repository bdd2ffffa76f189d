// Map sections the plug-in never reads. With reload_on_map_change off in
// every section, the settings are read once, at the start, on the map the
// server starts on: the section of any other map of the rotation is read by
// no one. These are notes, not findings: a file for one map is right as it is.
#pragma once

#include <string>
#include <vector>

#include "tools/stillmark-host/cli/ini_listing.h"
#include "tools/stillmark-host/cli/settings_check.h"

namespace stillmark_host::cli {

// One note per map section at its header's line. With start_map (the map the
// server starts on, compared as the host compares names) the other sections
// are never read; without it, each is read only when the server starts on it.
std::vector<Finding> Map_Section_Notes(const IniListing& listing, const SettingsCheck& check,
                                       const std::string& start_map);

}  // namespace stillmark_host::cli
