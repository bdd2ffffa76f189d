/*
 * Turns the argument list into CliOptions, stopping at the first argument it cannot take and
 * leaving the reason in error. Each argument is split into a name and perhaps a value, the name is
 * checked, a missing value is taken from the next argument, and then the value is parsed. Options
 * are stored as they are read, so after a failure the earlier ones are already set; when one is
 * repeated, the last wins.
 */
#include "simhost/cli/cli_options.h"

#include <cstdint>

#include "host/address_book.h"

namespace simhost::cli {

namespace {

// A decimal number that fits 32 bits unsigned; nothing else is accepted.
bool Parse_Word(const std::string& text, uint32_t& value) {
  // The largest 32-bit value, 4294967295, has ten digits, and any ten digits fit the 64-bit sum.
  // 4294967296 passes here and fails the range test below. Leading zeros count towards the ten.
  if (text.empty() || text.size() > 10) return false;
  uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  if (number > UINT32_MAX) return false;
  value = static_cast<uint32_t>(number);
  return true;
}

// Matches the exact text, so "01" is refused. Name and image are set together, and only on
// success.
bool Parse_Build(const std::string& text, CliOptions& options) {
  int build;
  if (text == "0") {
    build = 0;
  } else if (text == "1") {
    build = 1;
  } else if (text == "4") {
    build = 4;
  } else if (text == "none") {
    build = HOST_BUILD_NONE;
  } else {
    return false;
  }
  options.build_name = text;
  options.host.image = Layout_For_Build(build);
  return true;
}

}  // namespace

bool Parse_Cli_Options(int argc, const char* const* argv, CliOptions& options, std::string& error) {
  for (int i = 0; i < argc; ++i) {
    std::string name = argv[i];
    std::string value;
    bool has_value = false;
    // Both "--name value" and "--name=value".
    if (const size_t equals = name.find('=');
        name.rfind("--", 0) == 0 && equals != std::string::npos) {
      // The value is copied before the name is cut. The split is at the first equals sign, so
      // --plugin=a=b gives the path "a=b".
      value = name.substr(equals + 1);
      name.resize(equals);
      has_value = true;
    }
    if (name == "--help" || name == "-h") {
      // Reading goes on after help, so a bad option later on still fails the whole line.
      options.help = true;
      continue;
    }
    const bool takes_value = name == "--build" || name == "--table-size" ||
                             name == "--table-version" || name == "--plugin";
    if (!takes_value) {
      error = "unknown option " + name;
      return false;
    }
    // An empty value after the equals sign counts as given: "--plugin=" does not take the next
    // argument and is refused as a bad value.
    if (!has_value) {
      if (i + 1 >= argc) {
        error = name + " needs a value";
        return false;
      }
      value = argv[++i];
    }
    bool ok = true;
    if (name == "--build") {
      ok = Parse_Build(value, options);
    } else if (name == "--table-size") {
      ok = Parse_Word(value, options.host.table_size);
    } else if (name == "--table-version") {
      ok = Parse_Word(value, options.host.table_version);
    } else {
      // Only --plugin gets here, as takes_value let four names through; a new option needs its
      // name there and a branch here.
      ok = !value.empty();
      options.host.plugin_path = value;
    }
    if (!ok) {
      error = "bad value for " + name + ": \"" + value + "\"";
      return false;
    }
  }
  return true;
}

// The defaults are written out in this text, so a change to one must be repeated here.
std::string Cli_Usage(const std::string& program) {
  return "usage: " + program +
         " [--build 0|1|4|none] [--table-size N] [--table-version N] [--plugin PATH]\n"
         "Loads the Stillmark plug-in into the stand-in host and reports what it did.\n"
         "  --build          host build whose image is laid out (default 0; none: no\n"
         "                   recognised build)\n"
         "  --table-size     size field of the command table handed over (default 816)\n"
         "  --table-version  version field of the command table (default 174)\n"
         "  --plugin         module file to load (default: the stillmark module built\n"
         "                   beside this program)\n";
}

}  // namespace simhost::cli
