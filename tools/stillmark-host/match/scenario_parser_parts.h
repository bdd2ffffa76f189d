// The parts of the scenario parser, one per kind of table; each throws a
// ScenarioProblem for the first problem it finds.
#pragma once

#include <string>

#include "tools/stillmark-host/match/scenario.h"
#include "tools/stillmark-host/match/toml_reader.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

void Read_Teams(TableReader& top, Scenario& scenario);
void Read_Players(TableReader& top, Scenario& scenario);
void Read_Vehicles(TableReader& top, Scenario& scenario);
void Read_Timeline(TableReader& top, Scenario& scenario);
void Read_Map_Changes(TableReader& top, Scenario& scenario);

// The array of tables under the key ([[player]] and so on), or an empty one.
const toml::array* Tables_Under(TableReader& top, std::string_view key);

}  // namespace stillmark_host::match
