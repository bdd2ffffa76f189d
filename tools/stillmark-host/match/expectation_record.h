// Recording a match: the [expect] table of what the plug-in wrote, in the
// scenario format, and the scenario's text with that table in place of the
// one it had (or added at its end), so that nobody writes expectations by
// hand and a check of the recorded scenario passes.
#pragma once

#include <string>
#include <vector>

#include "tools/stillmark-host/match/plugin_output.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

// "[expect]" and the three kinds of lines, each a list of TOML texts (an
// empty list written as []); `newline` ends every line. False with the reason
// in error when a line holds bytes that are not UTF-8, which no TOML text can
// carry.
bool Expect_Table_Text(const std::vector<ProducedLine>& produced, const std::string& newline,
                       std::string& table, std::string& error);

// The scenario text with the recorded [expect] table: the lines of its own
// [expect] table (the header and its keys' values) replaced, or the table
// added at the end. Its other lines stay as they are, and so does its kind
// of line end (CR LF or LF). False with the reason in error when the text is
// no TOML or its expectations are not an [expect] table of their own.
bool Record_Expectations(const std::string& scenario_text,
                         const std::vector<ProducedLine>& produced, std::string& recorded,
                         std::string& error);

// A TOML basic string ("...") of UTF-8 text, with \", \\ and control
// characters escaped.
std::string Toml_Text(const std::string& text);

}  // namespace stillmark_host::match
