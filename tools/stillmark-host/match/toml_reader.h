// Reading one table of a scenario file strictly: every value is checked for
// its type as it is read, a missing required key and every key nobody read
// (a misspelt one above all) is a problem with its place in the file.
#pragma once

#include <toml++/toml.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/host_types.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

// Thrown while reading a file; the parser turns it into a ScenarioError.
struct ScenarioProblem {
  int line;
  int column;
  std::string message;
};

[[noreturn]] void Fail_At(const toml::source_region& where, std::string message);
[[noreturn]] void Fail_At(const toml::node& node, std::string message);

class TableReader {
 public:
  // `what` names the table in messages, e.g. "[[player]]".
  TableReader(const toml::table& table, std::string what);

  const toml::table& Table() const { return table_; }
  const std::string& What() const { return what_; }
  int Line() const { return static_cast<int>(table_.source().begin.line); }

  // The value under the key, marked as read; null when absent.
  const toml::node* Find(std::string_view key);
  bool Has(std::string_view key) const { return table_.contains(key); }
  // The value, or a problem naming the missing key at the table.
  const toml::node& Require(std::string_view key);

  std::optional<std::string> String(std::string_view key);
  std::string Require_String(std::string_view key);
  std::optional<double> Number(std::string_view key);
  double Require_Number(std::string_view key);
  // A time in seconds: a finite number, zero or more.
  std::optional<double> Time(std::string_view key);
  double Require_Time(std::string_view key);
  // A whole number that fits 32 bits.
  std::optional<int> Integer(std::string_view key);
  int Require_Integer(std::string_view key);
  std::optional<bool> Bool(std::string_view key);
  // [x, y, z]
  std::optional<Vector3> Position(std::string_view key);
  Vector3 Require_Position(std::string_view key);

  // A problem for every key that was never read.
  void Finish() const;

 private:
  const toml::table& table_;
  std::string what_;
  std::vector<std::string> read_;
};

// Value checks on single nodes, for elements of arrays.
double Number_Of(const toml::node& node, const std::string& what);
double Time_Of(const toml::node& node, const std::string& what);
int Integer_Of(const toml::node& node, const std::string& what);
Vector3 Position_Of(const toml::node& node, const std::string& what);
const toml::table& Table_Of(const toml::node& node, const std::string& what);

}  // namespace stillmark_host::match
