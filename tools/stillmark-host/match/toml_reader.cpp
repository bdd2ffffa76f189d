/*
 * Reads values out of toml++ nodes and tables and throws a ScenarioProblem at the first one that
 * breaks a rule. The free functions check a single node and name it in the message by the text
 * they are handed. TableReader looks a key up through Find, which remembers the keys it found, and
 * passes the node on to those functions. Finish compares that record with the table, so it belongs
 * after the last read.
 */
#include "tools/stillmark-host/match/toml_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

void Fail_At(const toml::source_region& where, std::string message) {
  throw ScenarioProblem{static_cast<int>(where.begin.line), static_cast<int>(where.begin.column),
                        std::move(message)};
}

void Fail_At(const toml::node& node, std::string message) {
  Fail_At(node.source(), std::move(message));
}

// An integer is accepted and widened, so 5 reads as 5.0. TOML's inf and nan pass here; Time_Of is
// the check that refuses them.
double Number_Of(const toml::node& node, const std::string& what) {
  if (const auto* integer = node.as_integer()) return static_cast<double>(integer->get());
  if (const auto* floating = node.as_floating_point()) return floating->get();
  Fail_At(node, what + " must be a number");
}

double Time_Of(const toml::node& node, const std::string& what) {
  const double seconds = Number_Of(node, what);
  // This test comes first because nan < 0.0 is false, so nan would pass the next one.
  if (!std::isfinite(seconds)) Fail_At(node, what + " must be a finite number of seconds");
  if (seconds < 0.0) Fail_At(node, what + " must not be negative");
  return seconds;
}

// Only a TOML integer will do: 5.0 is refused although it is whole. TOML integers have 64 bits, so
// 2147483648 is read and then fails the range check before the cast could change it.
int Integer_Of(const toml::node& node, const std::string& what) {
  const auto* integer = node.as_integer();
  if (integer == nullptr) Fail_At(node, what + " must be a whole number");
  const int64_t value = integer->get();
  if (value < INT32_MIN || value > INT32_MAX) Fail_At(node, what + " does not fit 32 bits");
  return static_cast<int>(value);
}

Vector3 Position_Of(const toml::node& node, const std::string& what) {
  const auto* array = node.as_array();
  if (array == nullptr || array->size() != 3) {
    Fail_At(node, what + " must be three numbers [x, y, z]");
  }
  float axes[3];
  for (size_t i = 0; i < 3; ++i) {
    const toml::node& axis = *array->get(i);
    // Checked ahead of Number_Of so that the message speaks of the whole position, while the place
    // is that of the wrong element.
    if (!axis.is_number()) Fail_At(axis, what + " must be three numbers [x, y, z]");
    axes[i] = static_cast<float>(Number_Of(axis, what));
  }
  return Vector3{axes[0], axes[1], axes[2]};
}

const toml::table& Table_Of(const toml::node& node, const std::string& what) {
  const auto* table = node.as_table();
  if (table == nullptr) Fail_At(node, what + " must be a table");
  return *table;
}

// The table is held by reference and must outlive the reader.
TableReader::TableReader(const toml::table& table, std::string what)
    : table_(table), what_(std::move(what)) {}

const toml::node* TableReader::Find(std::string_view key) {
  const toml::node* node = table_.get(key);
  // Marked before any type check, and a key may be listed twice; Finish only asks whether it is
  // there.
  if (node != nullptr) read_.emplace_back(key);
  return node;
}

const toml::node& TableReader::Require(std::string_view key) {
  const toml::node* node = Find(key);
  if (node == nullptr) {
    Fail_At(table_, what_ + " needs \"" + std::string(key) + "\"");
  }
  return *node;
}

namespace {
std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }
}  // namespace

// Nothing comes back only when the key is absent; a value of another type throws.
std::optional<std::string> TableReader::String(std::string_view key) {
  const toml::node* node = Find(key);
  if (node == nullptr) return std::nullopt;
  const auto* text = node->as_string();
  if (text == nullptr) Fail_At(*node, Quoted(key) + " must be a text in quotes");
  return text->get();
}

std::string TableReader::Require_String(std::string_view key) {
  // Throws when the key is missing, so the optional below is never empty.
  Require(key);
  return *String(key);
}

std::optional<double> TableReader::Number(std::string_view key) {
  const toml::node* node = Find(key);
  if (node == nullptr) return std::nullopt;
  return Number_Of(*node, Quoted(key));
}

double TableReader::Require_Number(std::string_view key) {
  return Number_Of(Require(key), Quoted(key));
}

std::optional<double> TableReader::Time(std::string_view key) {
  const toml::node* node = Find(key);
  if (node == nullptr) return std::nullopt;
  return Time_Of(*node, Quoted(key));
}

double TableReader::Require_Time(std::string_view key) {
  return Time_Of(Require(key), Quoted(key));
}

std::optional<int> TableReader::Integer(std::string_view key) {
  const toml::node* node = Find(key);
  if (node == nullptr) return std::nullopt;
  return Integer_Of(*node, Quoted(key));
}

int TableReader::Require_Integer(std::string_view key) {
  return Integer_Of(Require(key), Quoted(key));
}

std::optional<bool> TableReader::Bool(std::string_view key) {
  const toml::node* node = Find(key);
  if (node == nullptr) return std::nullopt;
  const auto* flag = node->as_boolean();
  if (flag == nullptr) Fail_At(*node, Quoted(key) + " must be true or false");
  return flag->get();
}

std::optional<Vector3> TableReader::Position(std::string_view key) {
  const toml::node* node = Find(key);
  if (node == nullptr) return std::nullopt;
  return Position_Of(*node, Quoted(key));
}

Vector3 TableReader::Require_Position(std::string_view key) {
  return Position_Of(Require(key), Quoted(key));
}

void TableReader::Finish() const {
  // Fail_At throws, so the first unread key ends the check. Keys inside nested tables are not
  // looked at; those need a reader of their own.
  for (auto&& [key, node] : table_) {
    if (std::find(read_.begin(), read_.end(), key.str()) == read_.end()) {
      Fail_At(key.source(), "unknown key " + Quoted(key.str()) + " in " + what_);
    }
  }
}

}  // namespace stillmark_host::match
