/*
 * Looks a building kind up in the scenario's name table: 9 gives "defence_tower", an unlisted 5
 * gives "kind 5".
 */
#include "tools/stillmark-host/match/scenario.h"

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

std::string Building_Kind_Name(int kind) {
  for (const BuildingKindName& known : BUILDING_KIND_NAMES) {
    if (known.kind == kind) return known.name;
  }
  return "kind " + std::to_string(kind);
}

}  // namespace stillmark_host::match
