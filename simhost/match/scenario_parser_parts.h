// The parts of the scenario parser, one per kind of table; each throws a
// ScenarioProblem for the first problem it finds.
#pragma once

#include <string>

#include "simhost/match/scenario.h"
#include "simhost/match/toml_reader.h"

namespace simhost::match {

void Read_Teams(TableReader& top, Scenario& scenario);
void Read_Players(TableReader& top, Scenario& scenario);
void Read_Vehicles(TableReader& top, Scenario& scenario);
void Read_Timeline(TableReader& top, Scenario& scenario);
void Read_Map_Changes(TableReader& top, Scenario& scenario);

// The array of tables under the key ([[player]] and so on), or an empty one.
const toml::array* Tables_Under(TableReader& top, std::string_view key);

}  // namespace simhost::match
