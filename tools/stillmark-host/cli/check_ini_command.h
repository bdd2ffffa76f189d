// stillmark-host --check-ini FILE [--map NAME]: reads a settings file the way
// the plug-in will and prints, for [General] and every map section (or the
// one map named), the value of every key in effect and where it comes from,
// a note for each thing the settings ask for that needs a host function a
// real server's code leaves out today (left_out_notes.h), then every finding
// with its line:
//
//   [Glasswater]: the values on map Glasswater
//     wait_time                [Glasswater] line 53  30
//     score_threshold          [General] line 27     1
//     report_when              default               "any"
//   ...
//   stillmark.ini: note: pm_afk_marked_player=true ([General]) needs Host_Console_Input, ...
//   stillmark.ini:12: [General] wait_tme: unknown key; did you mean wait_time?
//   stillmark.ini: 1 finding
#pragma once

#include <cstdio>
#include <string>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

// The result is the exit status: 0 no finding, 1 findings, 2 the file cannot
// be read. Quiet prints the findings and the verdict only.
int Run_Check_Ini(const std::string& file, const std::string& map, bool quiet, std::FILE* out,
                  std::FILE* err);

}  // namespace stillmark_host::cli
