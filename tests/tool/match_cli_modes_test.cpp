// stillmark-host's modes besides playing: which options go with --check-ini
// and --record, and where the program finds the plug-in when it is not told.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/cli_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/cli/plugin_location.h"

namespace {

using cli_fixture::Parse;
namespace fs = std::filesystem;
using stillmark_host::cli::CliOptions;

TEST(MatchCliModes, CheckIniAndRecordOptions) {
  CliOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--check-ini", "my.ini", "--map=Dunmoor", "--quiet"}, options, error))
      << error;
  EXPECT_EQ(options.check_ini, "my.ini");
  EXPECT_EQ(options.map, "Dunmoor");
  EXPECT_TRUE(options.quiet);

  CliOptions record;
  ASSERT_TRUE(Parse({"--record", "a.toml", "--output", "b.toml", "--build", "1"}, record, error))
      << error;
  EXPECT_TRUE(record.record);
  EXPECT_EQ(record.output, "b.toml");
  EXPECT_EQ(record.scenarios, (std::vector<std::string>{"a.toml"}));
}

TEST(MatchCliModes, OptionsThatDoNotGoTogether) {
  struct Case {
    std::vector<const char*> args;
    const char* words;
  };
  const Case cases[] = {
      {{"--check-ini", "my.ini", "a.toml"}, "--check-ini takes no scenario files"},
      {{"--check-ini", "my.ini", "--check"}, "--check-ini takes no scenario files"},
      {{"--check-ini", "my.ini", "--ini", "x.ini"}, "--check-ini takes no scenario files"},
      {{"--check-ini", "my.ini", "--record"}, "--check-ini takes no scenario files"},
      {{"--check-ini", "my.ini", "--load-report"}, "--load-report takes no scenario files"},
      {{"--check-ini"}, "--check-ini needs a value"},
      {{"--check-ini="}, "bad value for --check-ini"},
      {{"--load-report", "--record"}, "--load-report takes no scenario files"},
      {{"--record"}, "no scenario file given"},
      {{"--record", "a.toml", "b.toml"}, "--record records one scenario file at a time"},
      {{"--record", "--check", "a.toml"}, "--record records the scenario as written"},
      {{"--record", "--ini", "x.ini", "a.toml"}, "--record records the scenario as written"},
      {{"--record", "--map", "Dunmoor", "a.toml"}, "--record records the scenario as written"},
      {{"--output", "b.toml", "a.toml"}, "--output goes with --record"},
      {{"--record=yes", "a.toml"}, "unknown option --record"},
  };
  for (const Case& c : cases) {
    CliOptions options;
    std::string error;
    EXPECT_FALSE(Parse(c.args, options, error)) << c.words;
    EXPECT_NE(error.find(c.words), std::string::npos) << error;
  }
}

// The package's layout: stillmark.dll in the top folder, the program in
// rehearsal/ below it.
TEST(MatchCliModes, ThePlugInIsFoundBesideOrAboveTheProgram) {
  scratch_fixture::ScratchDirectory scratch;
  const fs::path top = fs::absolute("package");
  fs::create_directories(top / "rehearsal");
  const std::string program = (top / "rehearsal").string();
  using stillmark_host::cli::Locate_Plugin;
  // Nowhere: the name stays, so that the load names what it missed.
  EXPECT_EQ(Locate_Plugin("stillmark.dll", program), "stillmark.dll");
  scratch_fixture::Write_Binary(top / "stillmark.dll", "MZ");
  EXPECT_EQ(fs::path(Locate_Plugin("stillmark.dll", program)), top / "stillmark.dll");
  EXPECT_TRUE(fs::path(Locate_Plugin("stillmark.dll", program)).is_absolute());
  // A module built elsewhere and gone: the one above the program, by its name.
  EXPECT_EQ(fs::path(Locate_Plugin((top / "build" / "stillmark.dll").string(), program)),
            top / "stillmark.dll");
  // Beside the program wins, and a bare name stays bare for the system's loader.
  scratch_fixture::Write_Binary(top / "rehearsal" / "stillmark.dll", "MZ");
  EXPECT_EQ(Locate_Plugin("stillmark.dll", program), "stillmark.dll");
  // A module that is where the build put it is kept.
  scratch_fixture::Write_Binary("built.so",
                                "\x7f"
                                "ELF");
  const std::string built = fs::absolute("built.so").string();
  EXPECT_EQ(Locate_Plugin(built, program), built);
  EXPECT_EQ(Locate_Plugin("stillmark.dll", ""), "stillmark.dll");
  EXPECT_FALSE(stillmark_host::cli::Program_Folder().empty());
}

}  // namespace
