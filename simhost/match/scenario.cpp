/*
 * Looks up a building kind's name, falling back to "kind " and its number.
 */
#include "simhost/match/scenario.h"

namespace simhost::match {

std::string Building_Kind_Name(int kind) {
  for (const BuildingKindName& known : BUILDING_KIND_NAMES) {
    if (known.kind == kind) return known.name;
  }
  return "kind " + std::to_string(kind);
}

}  // namespace simhost::match
