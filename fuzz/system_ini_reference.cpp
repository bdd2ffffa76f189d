#include "fuzz/system_ini_reference.h"

#include <vector>

namespace fuzz {

namespace {

constexpr size_t LINE_LIMIT = 2047;
constexpr size_t VALUE_LIMIT = 499;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && Blank(text[begin])) ++begin;
  while (end > begin && Blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::vector<std::string> Lines(const std::string& content) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    lines.push_back(content.substr(start, end - start).substr(0, LINE_LIMIT));
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool Rules_Cover(const std::string& content) {
  return content.find_first_of(std::string("\0\v\f", 3)) == std::string::npos;
}

std::optional<std::string> Reference_Ini_Value(const std::string& content,
                                               const std::string& section, const std::string& key) {
  const std::string wanted_section = Lower(Trim(section));
  const std::string wanted_key = Lower(Trim(key));
  bool inside = wanted_section.empty();
  for (const std::string& raw : Lines(content)) {
    const std::string line = Trim(raw);
    if (line.empty()) continue;
    const size_t close = line.rfind(']');
    if (line[0] == '[' && close != std::string::npos && close > 0) {
      if (inside) return std::nullopt;  // the first section of the name has ended
      inside = Lower(Trim(line.substr(1, close - 1))) == wanted_section;
      continue;
    }
    if (!inside) continue;
    const size_t equals = line.find('=');
    if (Lower(Trim(line.substr(0, equals))) != wanted_key) continue;
    if (equals == std::string::npos) return std::nullopt;
    std::string value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
      value = value.substr(1, value.size() - 2);
    }
    return value.substr(0, VALUE_LIMIT);
  }
  return std::nullopt;
}

}  // namespace fuzz
