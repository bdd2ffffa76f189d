// The scenario's changes of map: [[map_change]] tables, each with a time and
// the new map's name.
#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/match/scenario_parser_parts.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

// Needs scenario.end to be set already, since each time is checked against it. The changes are
// appended in the order of the file, not sorted by time.
void Read_Map_Changes(TableReader& top, Scenario& scenario) {
  const toml::array* changes = Tables_Under(top, "map_change");
  if (changes == nullptr) return;
  for (const toml::node& node : *changes) {
    // Dereferenced without a test, so this relies on Tables_Under handing over an array of tables
    // only.
    TableReader change(*node.as_table(), "[[map_change]]");
    MapChangeSpec spec;
    spec.line = change.Line();
    spec.at = change.Require_Time("at");
    // A change exactly at the end still passes.
    if (spec.at > scenario.end) {
      Fail_At(*change.Find("at"), "this map change comes after the end of the match (end = " +
                                      Number_Text(scenario.end) + " s)");
    }
    spec.map = change.Require_String("map");
    if (spec.map.empty()) Fail_At(*change.Find("map"), "a map's name must not be empty");
    spec.respawn = change.Bool("respawn").value_or(true);
    change.Finish();
    scenario.map_changes.push_back(spec);
  }
}

}  // namespace stillmark_host::match
