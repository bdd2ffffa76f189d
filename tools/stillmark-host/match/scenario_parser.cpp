/*
 * Turns TOML text into a Scenario, stopping at the first problem. Parse_Scenario_File loads the
 * bytes and passes them to Parse_Scenario_Text, which parses them and lets Read_Scenario walk the
 * top-level tables through one TableReader. The readers report problems through Fail_At, which
 * does not return; the resulting ScenarioProblem is caught in Parse_Scenario_Text and becomes a
 * ScenarioError with line and column. Optional tables that are absent leave the defaults of
 * Scenario in place.
 */
#include "tools/stillmark-host/match/scenario_parser.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/stillmark-host/match/scenario_parser_parts.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

namespace {

// A flag byte of HostConfig: true or false, or the byte itself (the host may
// store any nonzero value for "set").
uint8_t Read_Flag(TableReader& log, std::string_view key, uint8_t absent) {
  const toml::node* node = log.Find(key);
  if (node == nullptr) return absent;
  // A boolean becomes 1 or 0, while an integer keeps its exact value, so a scenario can test the
  // host with a flag byte such as 2.
  if (const auto* flag = node->as_boolean()) return flag->get() ? 1 : 0;
  const auto* byte = node->as_integer();
  // The range is checked before the narrowing cast: 256 would otherwise wrap to 0 and turn a set
  // flag into a cleared one.
  if (byte == nullptr || byte->get() < 0 || byte->get() > 255) {
    Fail_At(*node, "\"" + std::string(key) + "\" must be true, false or a byte value 0 to 255");
  }
  return static_cast<uint8_t>(byte->get());
}

bool Equal_Ignoring_Case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because std::tolower is undefined for negative values other than EOF,
    // which a plain char above 0x7F may be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The game log's name prefix stays inside the run directory: a relative
// path of plain names separated by '/', and never the server log's own name.
void Check_Prefix(const std::string& prefix, const toml::node& node) {
  // A colon anywhere counts as absolute, which covers drive letters such as "C:logs".
  const bool absolute =
      (!prefix.empty() && prefix[0] == '/') || prefix.find(':') != std::string::npos;
  if (absolute || prefix.find('\\') != std::string::npos) {
    Fail_At(node, "\"prefix\" must be a relative name with '/' between folders");
  }
  std::string part;
  std::istringstream parts(prefix);
  std::vector<std::string> names;
  while (std::getline(parts, part, '/')) names.push_back(part);
  // The last name is left out of the loop because it normally begins the log's file name.
  // "logs/../game" splits into "logs", ".." and "game" and fails at the second; "logs//game" fails
  // at its empty name.
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    if (names[i].empty() || names[i] == "." || names[i] == "..") {
      Fail_At(node, "\"prefix\" may name folders inside the run directory only");
    }
  }
  // Case is ignored because "TarLog" and "tarlog" are one file on some file systems. The whole
  // prefix is compared, so "logs/tarlog" is accepted.
  if (Equal_Ignoring_Case(prefix, "tarlog")) {
    Fail_At(node, "\"prefix\" \"tarlog\" would put the game log into the server log's file");
  }
}

void Read_Log(TableReader& top, Scenario& scenario) {
  const toml::node* node = top.Find("log");
  // Without a [log] table the defaults of LogSetup stay. They match the fallback values passed to
  // Read_Flag below, so an empty table means the same as none; keep the two in step.
  if (node == nullptr) return;
  TableReader log(Table_Of(*node, "\"log\""), "[log]");
  scenario.log.write_general_log = Read_Flag(log, "write_general_log", 1);
  scenario.log.echo_general_log = Read_Flag(log, "echo_general_log", 0);
  if (auto prefix = log.String("prefix")) {
    Check_Prefix(*prefix, *log.Find("prefix"));
    scenario.log.prefix = *prefix;
  }
  // Finish comes after every key the table may hold has been asked for, here and in the other
  // readers. A new key has to be read above this call.
  log.Finish();
}

// [host]: the image's layout, "foreign", "signature" or "moved" (under its
// older name "placeholder_code" too), and the placeholders that hold other
// code whatever that says.
void Read_Host(TableReader& top, Scenario& scenario) {
  const toml::node* node = top.Find("host");
  if (node == nullptr) return;
  TableReader host(Table_Of(*node, "\"host\""), "[host]");
  // Both keys write the same field, so without this check the loop below would let the second
  // silently win over the first.
  if (host.Find("layout") != nullptr && host.Find("placeholder_code") != nullptr) {
    Fail_At(*host.Find("placeholder_code"),
            "[host] takes \"layout\" or its older name \"placeholder_code\", not both");
  }
  for (const char* key : {"layout", "placeholder_code"}) {
    auto code = host.String(key);
    // The name is decoded straight into the scenario. With neither key present, placeholder_code
    // keeps its default, Foreign.
    if (code && !Placeholder_Code_Of_Name(*code, scenario.host.placeholder_code)) {
      Fail_At(*host.Find(key),
              "\"" + std::string(key) + "\" must be \"foreign\", \"signature\" or \"moved\"");
    }
  }
  if (const toml::node* list = host.Find("foreign_bindings")) {
    const auto* names = list->as_array();
    if (names == nullptr) Fail_At(*list, "\"foreign_bindings\" must be a list of binding names");
    for (const toml::node& name : *names) {
      const auto* text = name.as_string();
      Binding binding;
      // The null test comes first so that an entry that is not a string is never dereferenced.
      // Past this check binding has been filled in by Binding_Of_Name.
      if (text == nullptr || !Binding_Of_Name(text->get(), binding)) {
        Fail_At(name, "\"foreign_bindings\" names a binding the address book has not");
      }
      if (!Is_Placeholder(binding)) {
        Fail_At(name, "\"" + text->get() + "\" is a known address, not a placeholder");
      }
      // A binding listed twice is stored twice, which does no harm: HostSetup::Apply_To sets the
      // same bit again.
      scenario.host.foreign_bindings.push_back(binding);
    }
  }
  host.Finish();
}

// [settings] and [addresses]: a file of the run directory, as a file beside
// the scenario or as text.
void Read_Run_File(TableReader& top, const std::string& folder, const std::string& table,
                   const std::string& what, SettingsSource& source) {
  const toml::node* node = top.Find(table);
  if (node == nullptr) return;
  const std::string heading = "[" + table + "]";
  TableReader reader(Table_Of(*node, "\"" + table + "\""), heading);
  auto file = reader.String("file");
  auto text = reader.String("text");
  // Exactly one of the two keys must be given. The branches below rely on it: without a file, text
  // is dereferenced with no further test.
  if (file && text) Fail_At(*node, heading + " takes either \"file\" or \"text\", not both");
  if (!file && !text) Fail_At(*node, heading + " needs \"file\" or \"text\"");
  if (file) {
    std::filesystem::path path(*file);
    // Relative paths start at the scenario's folder, not at the process's current directory:
    // "ini/a.ini" in a scenario under /m becomes "/m/ini/a.ini".
    if (path.is_relative()) path = std::filesystem::path(folder) / path;
    // Checking here ties a missing file to its line in the scenario; otherwise it would surface
    // only when RunDirectory::Place copies it. A folder of that name is refused too.
    if (!std::filesystem::is_regular_file(path)) {
      Fail_At(*reader.Find("file"), what + " \"" + path.string() + "\" does not exist");
    }
    source.kind = SettingsSource::Kind::FILE;
    source.path = path.string();
  } else {
    source.kind = SettingsSource::Kind::TEXT;
    source.text = *text;
  }
  reader.Finish();
}

std::vector<std::string> Read_Lines(TableReader& expect, std::string_view key) {
  // An absent key gives an empty list, the same result as a key with an empty array. The order of
  // the entries is kept, since expectations are in order.
  std::vector<std::string> lines;
  const toml::node* node = expect.Find(key);
  if (node == nullptr) return lines;
  const std::string what = "\"" + std::string(key) + "\"";
  const auto* array = node->as_array();
  if (array == nullptr) Fail_At(*node, what + " must be a list of texts");
  for (const toml::node& line : *array) {
    const auto* text = line.as_string();
    if (text == nullptr) Fail_At(line, what + " must be a list of texts");
    lines.push_back(text->get());
  }
  return lines;
}

void Read_Expectations(TableReader& top, Scenario& scenario) {
  const toml::node* node = top.Find("expect");
  if (node == nullptr) return;
  TableReader expect(Table_Of(*node, "\"expect\""), "[expect]");
  // Set even when all three lists are empty, so an empty [expect] can be told from a scenario
  // without one.
  scenario.expect.present = true;
  scenario.expect.server_log = Read_Lines(expect, "server_log");
  scenario.expect.console = Read_Lines(expect, "console");
  scenario.expect.game_log = Read_Lines(expect, "game_log");
  expect.Finish();
}

// The order matters: Read_Timeline compares times with scenario.end and resolves names to indexes
// in scenario.players and scenario.vehicles, so these must be filled before it. Finish comes last,
// when all top-level keys have been asked for.
void Read_Scenario(const toml::table& root, const std::string& folder, Scenario& scenario) {
  TableReader top(root, "the scenario");
  scenario.map = top.Require_String("map");
  scenario.end = top.Require_Time("end");
  Read_Log(top, scenario);
  Read_Host(top, scenario);
  Read_Run_File(top, folder, "settings", "settings file", scenario.settings);
  Read_Run_File(top, folder, "addresses", "address file", scenario.addresses);
  Read_Teams(top, scenario);
  Read_Players(top, scenario);
  Read_Vehicles(top, scenario);
  Read_Timeline(top, scenario);
  Read_Map_Changes(top, scenario);
  Read_Expectations(top, scenario);
  top.Finish();
}

}  // namespace

// Returns null when the key is absent, so callers test for it before looping. A non-null result
// holds tables only, which is why Read_Timeline can dereference as_table() without a check.
const toml::array* Tables_Under(TableReader& top, std::string_view key) {
  const toml::node* node = top.Find(key);
  if (node == nullptr) return nullptr;
  const auto* array = node->as_array();
  if (array == nullptr || !array->is_array_of_tables()) {
    Fail_At(*node,
            "\"" + std::string(key) + "\" must be tables written [[" + std::string(key) + "]]");
  }
  return array;
}

bool Parse_Scenario_Text(const std::string& text, const std::string& file_name,
                         const std::string& folder, Scenario& scenario, ScenarioError& error) {
  // A reused Scenario starts empty, so nothing from an earlier parse remains. After a failure it
  // may hold the parts read before the problem and should be used only when the result is true.
  scenario = Scenario{};
  scenario.file = file_name;
  error = ScenarioError{file_name, 0, 0, {}};
  try {
    const toml::table root = toml::parse(text, file_name);
    Read_Scenario(root, folder, scenario);
    // Syntax errors come from the TOML library and content errors from the readers; both handlers
    // fill the same error fields, and control then reaches the final return false.
    return true;
  } catch (const toml::parse_error& problem) {
    error.line = static_cast<int>(problem.source().begin.line);
    error.column = static_cast<int>(problem.source().begin.column);
    error.message = std::string(problem.description());
  } catch (const ScenarioProblem& problem) {
    error.line = problem.line;
    error.column = problem.column;
    error.message = problem.message;
  }
  return false;
}

bool Parse_Scenario_File(const std::string& path, Scenario& scenario, ScenarioError& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = ScenarioError{path, 0, 0, "cannot read the scenario file"};
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // Made absolute first because a bare "match.toml" has an empty parent path; from /m it gives the
  // folder "/m".
  const std::string folder = std::filesystem::absolute(path).parent_path().string();
  return Parse_Scenario_Text(text.str(), path, folder, scenario, error);
}

}  // namespace stillmark_host::match
