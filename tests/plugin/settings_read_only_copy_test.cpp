// The settings copy in data/ when stillmark.ini is read-only, or when a
// read-only copy is already there: the module's own copy is never read-only,
// it is what the host loads, and it is gone after the shut-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "simhost/host.h"
#include "simhost/stand_in_state.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace {

namespace fs = std::filesystem;
using simhost::StandIn;

constexpr const char* SOURCE = "stillmark.ini";
constexpr const char* COPY = "data/TEMPstillmark.ini";
constexpr const char* SETTINGS = "[General]\nwait_time=12\nscore_threshold=3\n";

bool Read_Only(const char* path) {
  return (fs::status(path).permissions() & fs::perms::owner_write) == fs::perms::none;
}

void Make_Read_Only(const char* path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

// Writable again, so that the scratch directory can be removed.
void Make_Writable(const char* path) {
  std::error_code ignored;
  if (fs::exists(path, ignored)) {
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ignored);
  }
}

struct ReadOnlyCase {
  const char* label;
  bool source_read_only;
  bool stale_copy_read_only;  // a read-only copy of other settings is in data/ beforehand
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.label; }

class SettingsReadOnlyCopy : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(SettingsReadOnlyCopy, TheCopyIsWritableLoadedAndGoneAfterShutDown) {
  const ReadOnlyCase& c = GetParam();
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary(SOURCE, SETTINGS);
  fs::create_directory("data");
  if (c.stale_copy_read_only) {
    scratch_fixture::Write_Binary(COPY, "[General]\nwait_time=999\n");
    Make_Read_Only(COPY);
    ASSERT_TRUE(Read_Only(COPY));
  }
  if (c.source_read_only) {
    Make_Read_Only(SOURCE);
    ASSERT_TRUE(Read_Only(SOURCE));
  }
  {
    simhost::Host host;
    ASSERT_TRUE(host.Start());
    // The host was handed a fresh copy of the settings, not the stale one.
    EXPECT_EQ(scratch_fixture::Read_Binary(COPY), SETTINGS);
    EXPECT_FALSE(Read_Only(COPY));
    EXPECT_EQ(StandIn().ini_files.Live_Count(), 1u);
    host.Unload();
    EXPECT_FALSE(fs::exists(COPY));
  }
  // The operator's file is left as it was.
  EXPECT_EQ(scratch_fixture::Read_Binary(SOURCE), SETTINGS);
  EXPECT_EQ(Read_Only(SOURCE), c.source_read_only);
  Make_Writable(SOURCE);
  Make_Writable(COPY);
  clean_host_fixture::Expect_Clean_Host();
}

INSTANTIATE_TEST_SUITE_P(Attributes, SettingsReadOnlyCopy,
                         testing::Values(ReadOnlyCase{"ReadOnlySource", true, false},
                                         ReadOnlyCase{"ReadOnlyStaleCopy", false, true},
                                         ReadOnlyCase{"BothReadOnly", true, true}),
                         [](const testing::TestParamInfo<ReadOnlyCase>& info) {
                           return std::string(info.param.label);
                         });

// data/ refuses every deletion (a directory without write permission) and
// holds an earlier copy. A writable one is written over and loaded, and the
// copy that then stays after the shut-down is named in the game log. A
// read-only one is neither written over nor loaded nor made writable: the
// defaults are used, and it stays as it was.
struct UndeletableCase {
  const char* label;
  bool stale_copy_read_only;
};

void PrintTo(const UndeletableCase& c, std::ostream* out) { *out << c.label; }

class SettingsUndeletableCopy : public testing::TestWithParam<UndeletableCase> {};

TEST_P(SettingsUndeletableCopy, IsNeverMadeWritableAndWhatStaysIsSaid) {
  const UndeletableCase& c = GetParam();
  const std::string stale = "[General]\nwait_time=999\n";
  const std::string left_behind =
      "_GENERAL ./data/TEMPstillmark.ini could not be deleted at shut-down and stays behind";
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary(SOURCE, SETTINGS);
  fs::create_directory("data");
  scratch_fixture::Write_Binary(COPY, stale);
  if (c.stale_copy_read_only) Make_Read_Only(COPY);
  {
    simhost::Host host;
    host.Records().Set_Log_Flags(1, 0);
    host.Records().Set_Log_Prefix("game");
    StandIn().platform.undeletable_files = {std::string("./") + COPY};
    ASSERT_TRUE(host.Start());
    EXPECT_EQ(Read_Only(COPY), c.stale_copy_read_only);
    EXPECT_EQ(scratch_fixture::Read_Binary(COPY), c.stale_copy_read_only ? stale : SETTINGS);
    EXPECT_EQ(StandIn().ini_files.Live_Count(), c.stale_copy_read_only ? 0u : 1u);
    host.Unload();
    EXPECT_TRUE(fs::exists(COPY));
    EXPECT_EQ(Read_Only(COPY), c.stale_copy_read_only);
    const std::vector<std::string> lines = log_file_fixture::Log_Lines(
        scratch_fixture::Read_Binary("game_" + log_file_fixture::Today_Text() + ".txt"));
    if (c.stale_copy_read_only) {
      EXPECT_NE(std::find(lines.begin(), lines.end(),
                          "_GENERAL stillmark.ini was found but could not be loaded; the "
                          "defaults are in use"),
                lines.end());
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), left_behind);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), left_behind), 1);
  }
  StandIn().platform.undeletable_files.clear();
  Make_Writable(COPY);
  fs::remove(COPY);
  clean_host_fixture::Expect_Clean_Host();
}

INSTANTIATE_TEST_SUITE_P(EarlierCopies, SettingsUndeletableCopy,
                         testing::Values(UndeletableCase{"Writable", false},
                                         UndeletableCase{"ReadOnly", true}),
                         [](const testing::TestParamInfo<UndeletableCase>& info) {
                           return std::string(info.param.label);
                         });

// Nothing where the copy would be (no data folder, or a file of that name in
// its place): there is no copy to delete, and the shut-down says nothing of one.
class SettingsWithoutCopy : public testing::TestWithParam<bool> {};

TEST_P(SettingsWithoutCopy, TheShutDownNamesNoCopy) {
  const bool data_is_a_file = GetParam();
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary(SOURCE, SETTINGS);
  if (data_is_a_file) scratch_fixture::Write_Binary("data", "not a folder");
  {
    simhost::Host host;
    host.Records().Set_Log_Flags(1, 0);
    host.Records().Set_Log_Prefix("game");
    ASSERT_TRUE(host.Start());
    host.Unload();
    const std::vector<std::string> lines = log_file_fixture::Log_Lines(
        scratch_fixture::Read_Binary("game_" + log_file_fixture::Today_Text() + ".txt"));
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find("could not be deleted"), std::string::npos) << line;
    }
  }
  fs::remove("data");
  clean_host_fixture::Expect_Clean_Host();
}

INSTANTIATE_TEST_SUITE_P(DataFolder, SettingsWithoutCopy, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AFileInItsPlace" : "Missing");
                         });

}  // namespace
