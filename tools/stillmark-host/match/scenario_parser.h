// Reading a scenario file (TOML) into a Scenario. The file is read whole and
// checked strictly: a TOML syntax error, a value of the wrong type, a missing
// or unknown key, an unknown player or vehicle in the timeline, a negative
// time or an event after the end of the match is a problem named by file,
// line and column.
#pragma once

#include <string>

#include "tools/stillmark-host/match/scenario.h"
#include "tools/stillmark-host/match/scenario_error.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

// Reads the file at path; a settings file named in it is found relative to
// the scenario's folder. False with the problem in error.
bool Parse_Scenario_File(const std::string& path, Scenario& scenario, ScenarioError& error);

// The same for a scenario held as text; file_name names it in messages and
// folder is where a settings file named in it is looked for.
bool Parse_Scenario_Text(const std::string& text, const std::string& file_name,
                         const std::string& folder, Scenario& scenario, ScenarioError& error);

}  // namespace stillmark_host::match
