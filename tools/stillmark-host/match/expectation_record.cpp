/*
 * Writes the output of a match back into its scenario's text as an [expect] table.
 * Record_Expectations first has Expect_Table_Text build the table, with Toml_Text quoting each
 * line, then parses the scenario only to learn which lines the old table covers. The new table is
 * spliced in by line number and the parsed tree is never written out, so comments and layout
 * elsewhere survive. On failure, recorded is left untouched.
 */
#include "tools/stillmark-host/match/expectation_record.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

namespace {

struct Kind {
  OutputKind kind;
  const char* key;
};
// The order here is the order of the lists in the written table.
constexpr Kind KINDS[] = {
    {OutputKind::SERVER_LOG, "server_log"},
    {OutputKind::CONSOLE, "console"},
    {OutputKind::GAME_LOG, "game_log"},
};

// Splits at LF only, so a CR stays on its line and adding "\n" later restores the original line
// end: "a\r\nb" gives "a\r" and "b".
std::vector<std::string> Lines_Of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "[expect]" alone on its line (blanks and a comment after it allowed).
bool Is_Expect_Header(std::string line) {
  // Lines_Of leaves the CR on. Blanks are dropped wherever they stand, so "[ expect ] # old"
  // passes too.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const size_t hash = line.find('#');
  if (hash != std::string::npos) line.resize(hash);
  std::string bare;
  for (char c : line) {
    if (c != ' ' && c != '\t') bare += c;
  }
  return bare == "[expect]";
}

}  // namespace

std::string Toml_Text(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass for control
    // characters below 0x20.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"') {
      quoted += "\\\"";
    } else if (c == '\\') {
      quoted += "\\\\";
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof(escape), "\\u%04X", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

bool Expect_Table_Text(const std::vector<ProducedLine>& produced, const std::string& newline,
                       std::string& table, std::string& error) {
  table = "[expect]" + newline;
  for (const Kind& kind : KINDS) {
    std::vector<const ProducedLine*> lines;
    for (const ProducedLine& line : produced) {
      if (line.kind == kind.kind) lines.push_back(&line);
    }
    if (lines.empty()) {
      table += std::string(kind.key) + " = []" + newline;
      continue;
    }
    table += std::string(kind.key) + " = [" + newline;
    for (const ProducedLine* line : lines) {
      if (!Is_Utf8(line->text)) {
        error = std::string("a ") + Output_Kind_Name(kind.kind) + " line at " +
                Seconds_Text(line->at) + " s holds bytes that are not UTF-8, which a scenario " +
                "cannot expect: " + Printable(line->text);
        return false;
      }
      // TOML allows a comma after the last element of an array, so the last line needs no special
      // case.
      table += "  " + Toml_Text(line->text) + "," + newline;
    }
    table += "]" + newline;
  }
  return true;
}

bool Record_Expectations(const std::string& scenario_text,
                         const std::vector<ProducedLine>& produced, std::string& recorded,
                         std::string& error) {
  // A single CR LF anywhere in the text makes the whole new table use CR LF.
  const std::string newline =
      scenario_text.find("\r\n") != std::string::npos ? std::string("\r\n") : std::string("\n");
  std::string table;
  if (!Expect_Table_Text(produced, newline, table, error)) return false;
  toml::table root;
  try {
    root = toml::parse(scenario_text);
  } catch (const toml::parse_error& problem) {
    error = "the scenario is no TOML: " + std::string(problem.description());
    return false;
  }
  const toml::node* expect = root.get("expect");
  if (expect == nullptr) {
    recorded = scenario_text;
    // An unfinished last line is ended first, then a blank line sets the table apart: "a = 1"
    // becomes "a = 1", an empty line, "[expect]".
    if (!recorded.empty() && recorded.back() != '\n') recorded += newline;
    recorded += newline + table;
    return true;
  }
  const std::vector<std::string> lines = Lines_Of(scenario_text);
  const auto* expect_table = expect->as_table();
  // toml++ counts lines from 1, and 0 stands for an unknown position. An inline table or dotted
  // keys also parse as a table, which is why the text of the line itself is tested as well.
  const size_t first = expect->source().begin.line;
  if (expect_table == nullptr || first == 0 || first > lines.size() ||
      !Is_Expect_Header(lines[first - 1])) {
    error = "its expectations are not written as an [expect] table of their own";
    return false;
  }
  // The table ends with the last line of its last value.
  size_t last = first;
  // toml++ walks a table by key and not by place in the file, hence the maximum. A header without
  // keys leaves last at the header's line.
  for (const auto& [key, value] : *expect_table) {
    last = std::max<size_t>(last, value.source().end.line);
  }
  recorded.clear();
  for (size_t i = 1; i < first; ++i) recorded += lines[i - 1] + "\n";
  recorded += table;
  for (size_t i = last + 1; i <= lines.size(); ++i) recorded += lines[i - 1] + "\n";
  // A text that did not end its last line keeps it so.
  if (!scenario_text.empty() && scenario_text.back() != '\n' && last < lines.size()) {
    // Only needed when an old line comes last; a table at the end keeps its own line end.
    recorded.pop_back();
  }
  return true;
}

}  // namespace stillmark_host::match
