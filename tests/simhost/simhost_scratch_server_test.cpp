// The stand-in's scratch server in the two ways the tests' own fixtures do
// not use it: a folder not entered (the fuzz targets'), where each call into
// the module the server makes runs inside the folder and the working
// directory is given back; and a folder the caller names (stillmark-host's
// run directory), which is laid out, kept, and never played over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "simhost/clean_host_check.h"
#include "simhost/scratch_server.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(ScratchServer, AFolderNotEnteredIsTheModulesWorkingDirectoryForEachCall) {
  const fs::path before = fs::current_path();
  fs::path folder;
  {
    simhost::ScratchServerOptions options;
    options.folder.name = "scratch_server_test";
    options.folder.enter = false;
    options.files.settings = "[General]\nwait_time=5\n";
    simhost::ScratchServer server(options);
    ASSERT_EQ(server.Error(), "");
    folder = server.Path();
    EXPECT_EQ(fs::current_path(), before);
    ASSERT_TRUE(server.Loaded());
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(fs::current_path(), before);
    // The start-up found stillmark.ini in the folder and keeps its copy there.
    EXPECT_FALSE(fs::is_empty(folder / "data"));
    server.Add_Player(2, "Orrin", 1);
    EXPECT_NE(server.Join(1, "Kestrel", 0, {10.0f, 0.0f, 10.0f}), nullptr);
    EXPECT_EQ(fs::current_path(), before);
    clean_host_fixture::Expect_Clean(server.Finish());
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(fs::is_empty(folder / "data"));
  }
  EXPECT_FALSE(fs::exists(folder));
}

TEST(ScratchServer, AKeptFolderIsLaidOutKeptAndNeverPlayedOver) {
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary("operator.ini", "[General]\nwait_time=7\n");
  simhost::ScratchServerOptions options;
  options.folder.kept = "run";
  options.folder.noun = "run";
  options.files.settings_copied_from = fs::absolute("operator.ini");
  options.files.game_log_prefix = "logs/game";
  const fs::path run = fs::absolute("run");
  {
    simhost::ScratchServer server(options);
    ASSERT_EQ(server.Error(), "");
    EXPECT_EQ(fs::current_path(), run);
    ASSERT_TRUE(server.Start());
    // A file of the module's kind left in data/ is a finding of the check.
    scratch_fixture::Write_Binary("data/left.ini", "x");
    const std::vector<simhost::CleanHostFinding> findings = server.Finish();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, simhost::Leftover::DATA_FILE);
    EXPECT_EQ(findings[0].text, "left behind in data/: left.ini");
    fs::remove("data/left.ini");
  }
  EXPECT_EQ(fs::current_path(), scratch.Path());
  EXPECT_EQ(scratch_fixture::Read_Binary("run/stillmark.ini"), "[General]\nwait_time=7\n");
  EXPECT_TRUE(fs::is_directory("run/logs"));
  EXPECT_TRUE(fs::is_empty("run/data"));

  const simhost::ScratchServer again(options);
  EXPECT_EQ(again.Error(), "run directory \"run\" exists and is not an empty folder");
}

}  // namespace
