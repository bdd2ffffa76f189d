// stillmark-host's command line as a test calls it: the options parsed from a
// list of words, a temporary file read back whole, and one run of the command
// with what it printed to its output and its error stream.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/cli/match_command.h"

namespace cli_fixture {

// Parses the words as stillmark-host's arguments (without the program name).
inline bool Parse(std::vector<const char*> args, stillmark_host::cli::CliOptions& options,
                  std::string& error) {
  return stillmark_host::cli::Parse_Cli_Options(static_cast<int>(args.size()), args.data(), options,
                                                error);
}

// Everything written to the temporary file, which is closed.
inline std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(file);
  return text;
}

// A command's exit status and what it printed.
struct Printed {
  int status;
  std::string out;
  std::string err;
};

// Runs stillmark-host's scenarios with these arguments, which must parse.
inline Printed Stillmark_Host(std::vector<const char*> args) {
  stillmark_host::cli::CliOptions options;
  std::string error;
  EXPECT_TRUE(Parse(args, options, error)) << error;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  EXPECT_TRUE(out != nullptr && err != nullptr);
  const int status = stillmark_host::cli::Run_Scenarios(options, out, err);
  return Printed{status, Contents(out), Contents(err)};
}

}  // namespace cli_fixture
