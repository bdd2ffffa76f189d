/*
 * Gives a note for each map section that a server without reload_on_map_change may pass over,
 * taking the values from the settings check and the line numbers from the listing. A single
 * section that turns the reload on ends the work with no notes at all.
 */
#include "tools/stillmark-host/cli/map_section_notes.h"

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

// Whether the section's values turn the reload on.
bool Reloads(const SectionValues& section) {
  // The first entry of that name decides, and a section without the key counts as off.
  for (const KeyInEffect& key : section.keys) {
    if (std::string(key.key->name) == "reload_on_map_change") return key.value == "true";
  }
  return false;
}

// The line of the section's first header.
int Header_Line(const IniListing& listing, const std::string& name) {
  // Broken headers are passed over because their names cannot be looked up; 0 stands for no header
  // found.
  for (const IniHeader& header : listing.headers) {
    if (!header.broken && Same_Ini_Name(header.name, name)) return header.line;
  }
  return 0;
}

}  // namespace

std::vector<Finding> Map_Section_Notes(const IniListing& listing, const SettingsCheck& check,
                                       const std::string& start_map) {
  std::vector<Finding> notes;
  if (Reloads(check.general)) return notes;
  for (const SectionValues& map : check.maps) {
    if (Reloads(map)) return notes;
  }
  for (const SectionValues& map : check.maps) {
    const std::string section = "[" + map.name + "]";
    // With sections A and B and no start map, both get a note; with start map A, B alone gets one.
    if (start_map.empty()) {
      notes.push_back({Header_Line(listing, map.name),
                       section + " is read only when the server starts on " + map.name +
                           ": reload_on_map_change is off, so a map the rotation reaches later "
                           "keeps the settings of the map the server started on"});
    } else if (!Same_Ini_Name(map.name, start_map)) {
      notes.push_back({Header_Line(listing, map.name),
                       section + " is never read: the server starts on " + start_map +
                           " and reload_on_map_change is off, so " + map.name +
                           ", reached later in the rotation, keeps the settings of " + start_map});
    }
  }
  return notes;
}

}  // namespace stillmark_host::cli
