/*
 * Turns the argument list into a CliOptions in one pass, then checks that the options go together.
 * An argument is a scenario file, a flag, or an option with a value; flags are tried first, then
 * the names that take a value, and what is left ends the parse with an error. Values are stored as
 * they are met, so after a failure the options may hold part of the command line. The combination
 * check comes last because it needs the whole set, which also makes it independent of the order
 * the options were given in.
 */
#include "tools/stillmark-host/cli/cli_options.h"

#include <cstdint>

#include "host/address_book.h"
#include "tools/stillmark-host/cli/summary_command.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

// A count from 1 on.
bool Parse_Nth(const std::string& text, uint64_t& value);

// A decimal number that fits 32 bits unsigned; nothing else is accepted.
bool Parse_Word(const std::string& text, uint32_t& value) {
  // Ten digits are enough for 4294967295, and even 9999999999 cannot overflow the 64-bit sum
  // below. The limit counts characters, so a number padded with zeros to eleven is refused too.
  if (text.empty() || text.size() > 10) return false;
  uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  // 4294967295 passes and 4294967296 does not; value is written only once the number is known to
  // fit.
  if (number > UINT32_MAX) return false;
  value = static_cast<uint32_t>(number);
  return true;
}

// Goes through Parse_Word, so the count has the same 32-bit limit although it is stored in 64
// bits; "0" is refused here.
bool Parse_Nth(const std::string& text, uint64_t& value) {
  uint32_t word = 0;
  if (!Parse_Word(text, word) || word == 0) return false;
  value = word;
  return true;
}

// The text has to match exactly, so "01" is refused. Every branch sets build or returns, which is
// why it can start without a value.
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
  // build_name already holds "0" by default, so this flag is what tells a given --build 0 from
  // none given.
  options.build_given = true;
  // The probes only: what the placeholder addresses hold is an option of its own.
  const HostImageLayout layout = Layout_For_Build(build);
  // All three probes are overwritten, so with --build given twice the last one holds.
  for (size_t i = 0; i < 3; ++i) options.host.image.probes[i] = layout.probes[i];
  return true;
}

// The flag is set only after the name is accepted. It marks the image's layout as the command
// line's, so that a scenario's own layout does not take its place.
bool Parse_Placeholder_Code(const std::string& text, CliOptions& options) {
  if (!Placeholder_Code_Of_Name(text, options.host.image.placeholder_code)) return false;
  options.placeholder_code_given = true;
  return true;
}

// A placeholder binding by its address-book name; a known one has no code to replace.
bool Parse_Foreign_Binding(const std::string& text, CliOptions& options) {
  Binding binding;
  if (!Binding_Of_Name(text, binding) || !Is_Placeholder(binding)) return false;
  // Sets one bit and leaves the others, so repeated options add up. It writes another field than
  // --host-layout does, so the two may come in either order.
  options.host.image.foreign_bindings.set(static_cast<size_t>(binding));
  options.placeholder_code_given = true;
  return true;
}

}  // namespace

namespace {

// False means the name is no flag, and options is then unchanged, so the caller can go on to try
// it as an option with a value.
bool Is_Flag(const std::string& name, CliOptions& options) {
  if (name == "--help" || name == "-h") {
    options.help = true;
  } else if (name == "--load-report") {
    options.load_report = true;
  } else if (name == "--check") {
    options.check = true;
  } else if (name == "--quiet") {
    options.quiet = true;
  } else if (name == "--record") {
    options.record = true;
  } else if (name == "--ini-fails") {
    // The fault itself goes into the host's options; faults_given beside it lets the combination
    // check refuse fault options without looking at each fault.
    options.host.faults.ini_loads_fail = true;
    options.faults_given = true;
  } else if (name == "--sweep") {
    options.sweep = true;
  } else if (name == "--summary") {
    options.summary = true;
  } else {
    return false;
  }
  return true;
}

// Has to name the same options as Set_Value. A name missing here is reported as unknown even if
// Set_Value has a branch for it, and one listed here without a branch there would end up in
// run_dir.
bool Takes_Value(const std::string& name) {
  return name == "--build" || name == "--host-layout" || name == "--placeholder-code" ||
         name == "--foreign-binding" || name == "--table-size" || name == "--table-version" ||
         name == "--plugin" || name == "--ini" || name == "--map" || name == "--run-dir" ||
         name == "--output" || name == "--check-ini" || name == "--check-addresses" ||
         name == "--host-exe" || name == "--fail-allocation" || name == "--fail-allocations-from" ||
         name == "--game-log" || name == "--html";
}

// Expects a name that Takes_Value has accepted. False makes the caller report a bad value with the
// name and the text.
bool Set_Value(const std::string& name, const std::string& value, CliOptions& options) {
  if (name == "--build") return Parse_Build(value, options);
  if (name == "--host-layout" || name == "--placeholder-code") {
    return Parse_Placeholder_Code(value, options);
  }
  if (name == "--foreign-binding") return Parse_Foreign_Binding(value, options);
  if (name == "--table-size") return Parse_Word(value, options.host.table_size);
  if (name == "--table-version") return Parse_Word(value, options.host.table_version);
  if (name == "--fail-allocation" || name == "--fail-allocations-from") {
    options.faults_given = true;
    // Both arms are fields of the same type, so the choice yields the field itself and Parse_Nth
    // writes straight into it.
    return Parse_Nth(value, name == "--fail-allocation"
                                ? options.host.faults.fail_allocation
                                : options.host.faults.fail_allocations_from);
  }
  // An empty string in these fields means "not given" to the combination check, so "--ini=" has to
  // be refused here or it would pass unnoticed.
  if (value.empty()) return false;
  if (name == "--plugin") {
    options.host.plugin_path = value;
    options.plugin_given = true;
  } else if (name == "--ini") {
    options.ini = value;
  } else if (name == "--map") {
    options.map = value;
  } else if (name == "--output") {
    options.output = value;
  } else if (name == "--check-ini") {
    options.check_ini = value;
  } else if (name == "--check-addresses") {
    options.check_addresses = value;
  } else if (name == "--host-exe") {
    options.host_exe = value;
  } else if (name == "--game-log") {
    // Each --game-log adds a file, whereas the single-valued options around it keep the last value
    // given.
    options.game_logs.push_back(value);
  } else if (name == "--html") {
    options.html = value;
  } else {
    // Only --run-dir is left at this point; a new option needs its own branch above this one.
    options.run_dir = value;
  }
  return true;
}

// --map and --quiet are left out because --check-ini accepts both. Modes that refuse them test
// them separately, as they do --sweep.
bool Has_Match_Options(const CliOptions& options) {
  return !options.scenarios.empty() || options.check || !options.ini.empty() ||
         !options.run_dir.empty() || options.record || !options.output.empty();
}

// Tests the modes one after another, and each mode's branch returns, so the tests further down can
// rely on the earlier modes being absent. Moving a branch changes which error is reported when
// several modes are mixed.
bool Check_Combination(const CliOptions& options, std::string& error) {
  // Help wins over any combination, so a usage request is not answered with a complaint about the
  // other options. An unknown option or a bad value has already failed by now.
  if (options.help) return true;
  if (!Check_Summary_Options(options, error)) return false;
  if (!options.check_addresses.empty()) {
    if (Has_Match_Options(options) || options.load_report || !options.check_ini.empty() ||
        options.quiet || !options.map.empty() || options.sweep || options.placeholder_code_given ||
        options.plugin_given || options.faults_given || options.summary) {
      error = "--check-addresses takes only --host-exe and --build";
      return false;
    }
    if (options.build_given && options.build_name == "none") {
      error = "--check-addresses checks the section of build 0, 1 or 4, not none";
      return false;
    }
    return true;
  }
  // With --check-addresses the function has returned above, so an executable named here belongs to
  // no mode that reads it.
  if (!options.host_exe.empty()) {
    error = "--host-exe goes with --check-addresses";
    return false;
  }
  // The log files of a summary sit in scenarios, so this has to return before the tests below take
  // them for scenario files. Its own rules were checked at the top.
  if (options.summary) return true;
  // Host and fault options are not tested here, so they may go with a load report.
  if (options.load_report) {
    if (Has_Match_Options(options) || options.quiet || !options.map.empty() ||
        !options.check_ini.empty() || options.sweep) {
      error = "--load-report takes no scenario files and no match options";
      return false;
    }
    return true;
  }
  if (!options.check_ini.empty()) {
    if (Has_Match_Options(options)) {
      error = "--check-ini takes no scenario files and no match options but --map and --quiet";
      return false;
    }
    return true;
  }
  // From here on scenarios are to be played, whether plainly, recorded or swept, so at least one
  // file is needed.
  if (options.scenarios.empty()) {
    error = "no scenario file given (or --load-report for the load report)";
    return false;
  }
  if (!options.output.empty() && !options.record) {
    error = "--output goes with --record";
    return false;
  }
  if (options.record) {
    // There is one output for the recording, whether a file or standard output, so it can take
    // only one scenario.
    if (options.scenarios.size() != 1) {
      error = "--record records one scenario file at a time";
      return false;
    }
    if (options.check || !options.ini.empty() || !options.map.empty() || options.sweep) {
      error = "--record records the scenario as written: no --check, --ini, --map or --sweep";
      return false;
    }
  }
  // --ini, --map and --quiet stay allowed with a sweep; --record together with --sweep was already
  // refused above.
  if (options.sweep && (options.check || options.faults_given || !options.run_dir.empty())) {
    error = "--sweep refuses the allocations itself: no --check, --run-dir or fault options";
    return false;
  }
  return true;
}

}  // namespace

// argv starts after the program name, so index 0 is already an argument. The first error ends the
// loop, and then the combination is not checked.
bool Parse_Cli_Options(int argc, const char* const* argv, CliOptions& options, std::string& error) {
  for (int i = 0; i < argc; ++i) {
    std::string name = argv[i];
    // Whatever begins with a dash is taken as an option, and a bare "--" does not end the options;
    // a scenario file whose name starts with a dash needs a path in front, as in ./-name.toml.
    if (name.empty() || name[0] != '-') {
      options.scenarios.push_back(name);
      continue;
    }
    std::string value;
    // Kept apart from value because "--map=" does give a value, an empty one. Judging by
    // value.empty() would take the next argument instead of refusing it.
    bool has_value = false;
    // Both "--name value" and "--name=value".
    if (const size_t equals = name.find('=');
        name.rfind("--", 0) == 0 && equals != std::string::npos) {
      // Cut at the first equals sign, so "--map=a=b" gives the value "a=b". Names with a single
      // dash are not split.
      value = name.substr(equals + 1);
      name.resize(equals);
      has_value = true;
    }
    // A flag written with a value, such as "--quiet=1", skips this test and is then refused as an
    // unknown option, because Takes_Value lists no flags.
    if (!has_value && Is_Flag(name, options)) continue;
    if (!Takes_Value(name)) {
      error = "unknown option " + name;
      return false;
    }
    if (!has_value) {
      if (i + 1 >= argc) {
        error = name + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like, so "--map --quiet" names a map
      // "--quiet". Advancing i keeps it from being read again as an option.
      value = argv[++i];
    }
    if (!Set_Value(name, value, options)) {
      error = "bad value for " + name + ": \"" + value + "\"";
      return false;
    }
  }
  return Check_Combination(options, error);
}

// The text is written by hand and not built from the option tables, so an option added to Is_Flag
// or to Takes_Value and Set_Value has to be added here too, and a changed default likewise. The
// seven spaces before each further form line it up under the first, after "usage: ".
std::string Cli_Usage(const std::string& program) {
  return "usage: " + program +
         " [options] SCENARIO.toml...\n"
         "       " +
         program +
         " --load-report [host options]\n"
         "       " +
         program +
         " --check-ini FILE [--map NAME] [--quiet]\n"
         "       " +
         program +
         " --check-addresses FILE [--host-exe EXE] [--build N]\n"
         "       " +
         program +
         " --record [--output FILE] [host options] SCENARIO.toml\n"
         "       " +
         program +
         " --sweep [options] SCENARIO.toml...\n"
         "       " +
         program +
         " --summary SERVER_LOG... [--game-log FILE]... [--html OUT]\n"
         "Plays each match scenario against the Stillmark plug-in in the stand-in host\n"
         "and prints the match with every line the plug-in writes; or, with\n"
         "--load-report, loads the plug-in once and reports what it did.\n"
         "--check-ini reads a stillmark.ini the way the plug-in does, prints the value\n"
         "of every key on [General] and on each map section (or on the map --map\n"
         "names) with where it comes from, and lists what is wrong, line by line.\n"
         "--check-addresses reads a stillmark_addresses.ini the way the plug-in does\n"
         "and prints each row's line with what is wrong with its form; with --host-exe\n"
         "it reads the server's executable from disk and resolves every row of the\n"
         "section of its build (or of --build N) as the plug-in will on that server:\n"
         "bound at an address, or left out and why.\n"
         "--record plays the scenario and writes it out again with the [expect]\n"
         "table of what the plug-in wrote (to standard output, or to --output FILE,\n"
         "which may be the scenario file itself).\n"
         "--sweep plays each scenario once to count the plug-in's allocations, then\n"
         "once more for each of them refused alone and for each refused with every\n"
         "one after it, and once with no settings handle, each run checked to end clean.\n"
         "--summary reads a day's server logs (and game logs) as the plug-in wrote them\n"
         "and prints per player and map the reports, the runs of reports in a row, the\n"
         "longest with its seconds, the actions and the pages due, and names every line\n"
         "it cannot read; --html OUT writes the day as a page with a timeline.\n"
         "Match options:\n"
         "  --check          compare the plug-in's output with each scenario's [expect]\n"
         "                   and show a diff when it differs\n"
         "  --ini FILE       play with this stillmark.ini instead of the scenario's\n"
         "  --map NAME       play on this map instead of the scenario's (it starts there;\n"
         "                   with --check-ini: show the values on this map)\n"
         "  --run-dir DIR    run each match in DIR/<scenario name> and keep it there\n"
         "                   (default: a temporary folder, removed afterwards)\n"
         "  --quiet          print only problems and check results\n"
         "  --record         write the scenario with the [expect] of what happened\n"
         "  --output FILE    where --record writes (default: standard output)\n"
         "Host options:\n"
         "  --build          host build whose image is laid out (default 0; none: no\n"
         "                   recognised build)\n"
         "  --host-layout foreign|signature|moved\n"
         "                   what the host's placeholder addresses hold: other code, as\n"
         "                   on a real server today (foreign); the address book's\n"
         "                   signature before the stand-in's function (signature); or\n"
         "                   other code, with every function moved to an address of\n"
         "                   its own that only a stillmark_addresses.ini finds (moved).\n"
         "                   Default: the scenario's [host], else foreign. The older\n"
         "                   name --placeholder-code works too\n"
         "  --foreign-binding NAME\n"
         "                   other code at this one placeholder binding (and at its\n"
         "                   moved address); may be repeated\n"
         "  --table-size     size field of the command table handed over (default 816)\n"
         "  --table-version  version field of the command table (default 174)\n"
         "  --plugin         module file to load (default: the stillmark module built\n"
         "                   beside this program, else stillmark.dll in the folder\n"
         "                   above it, as in the operator's package)\n"
         "  --fail-allocation N        refuse the plug-in's Nth host allocation (from 1,\n"
         "                             counted from the host's start)\n"
         "  --fail-allocations-from N  refuse its Nth allocation and every later one\n"
         "  --ini-fails                the host's INI loader answers no handle\n"
         "Exit status: 0 all well; 1 a check failed, the plug-in left faults behind,\n"
         "--check-ini has findings, --check-addresses left a row out, or --summary\n"
         "could not read a line; 2 a bad option, a bad scenario file, or a settings,\n"
         "address, executable or log file that cannot be read.\n";
}

}  // namespace stillmark_host::cli
