// What the plug-in does when the host refuses one of its blocks: no page
// without its text, and a start-up that cannot complete says so in one
// "_GENERAL" game-log line and registers nothing. (A report whose name cannot
// be had is in report_pieces_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/detector_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace {

namespace fs = std::filesystem;
using detector_fixture::DetectorIni;
using simhost::Host;
using simhost::StandIn;

// The page text of these tests: no other block of the start-up has its size.
constexpr const char* PAGE_TEXT = "Kestrel, move or be removed";

// Counting from the table's hand-over, the plug-in's allocations (1 = the
// first) whose size is the one asked for, in a start-up that gets every block.
std::vector<uint64_t> Start_Up_Allocations_Of(uint32_t size, const DetectorIni& ini) {
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary("stillmark.ini", ini.Text());
  fs::create_directory("data");
  Host host;
  host.Plugin_Load();
  host.Check_Version();
  host.Set_Destroy_Callback();
  StandIn().call_log.Clear();
  EXPECT_TRUE(host.Set_Commands());
  std::vector<uint64_t> found;
  uint64_t nth = 0;
  for (const simhost::HostCall& call : StandIn().call_log.Calls()) {
    if (call.name != "Host_Alloc") continue;
    ++nth;
    if (call.words[0] == size) found.push_back(nth);
  }
  host.Unload();
  return found;
}

class RefusedPageText : public detector_fixture::DetectorTest {};

TEST_F(RefusedPageText, NoPageWithoutItsText) {
  DetectorIni ini;
  ini.page = true;
  ini.page_text = PAGE_TEXT;
  const std::vector<uint64_t> page_blocks =
      Start_Up_Allocations_Of(static_cast<uint32_t>(std::strlen(PAGE_TEXT) + 1), ini);
  ASSERT_EQ(page_blocks.size(), 1u);
  Start_Host(ini, page_blocks[0]);
  EXPECT_EQ(StandIn().heap.Failed_Allocations(), 1u);
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{detector_fixture::Idle_Report(1)});
  EXPECT_EQ(Run_To_Check(2), std::vector<std::string>{detector_fixture::Idle_Report(2)});
  EXPECT_TRUE(Console().empty()) << Console()[0].command;
}

// The empty text the settings start with is refused: the loaded text still
// arrives, and so do the pages.
TEST_F(RefusedPageText, TheStartingTextRefusedStillPagesTheLoadedOne) {
  DetectorIni ini;
  ini.page = true;
  ini.page_text = PAGE_TEXT;
  const std::vector<uint64_t> empty_texts = Start_Up_Allocations_Of(1, ini);
  ASSERT_FALSE(empty_texts.empty());
  Start_Host(ini, empty_texts[0]);
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{detector_fixture::Idle_Report(1)});
  ASSERT_EQ(Console().size(), 1u);
  EXPECT_EQ(Console()[0].command, std::string("ppage 1 ") + PAGE_TEXT);
}

struct IncompleteStartUp {
  const char* label;
  const char* missing;  // the text of the line
};

void PrintTo(const IncompleteStartUp& c, std::ostream* out) { *out << c.label; }

class RefusedStartUp : public testing::TestWithParam<IncompleteStartUp> {};

// The plug-in's allocations of the start-up: the settings object, its file's
// name, the temporary name, ..., and the hook record last before its registration.
uint64_t Nth_Allocation_For(const std::string& label) {
  if (label == "SettingsObject") return 1;
  if (label == "FileName") return 2;
  if (label == "TemporaryName") return 3;
  // The hook record: the last block before the object-create registration.
  scratch_fixture::ScratchDirectory scratch;
  return started_host_fixture::Allocations_Before_Object_Create_Hook();
}

TEST_P(RefusedStartUp, SaysSoInOneGameLogLineAndRegistersNothing) {
  const IncompleteStartUp& c = GetParam();
  const uint64_t nth = Nth_Allocation_For(c.label);
  ASSERT_GE(nth, 1u);
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary("stillmark.ini", DetectorIni{}.Text());
  fs::create_directory("data");
  {
    Host host;
    host.Records().Set_Log_Flags(1, 0);
    host.Records().Set_Log_Prefix("Glasswater");
    host.Plugin_Load();
    host.Check_Version();
    host.Set_Destroy_Callback();
    StandIn().heap.Fail_Allocation(nth);
    EXPECT_TRUE(host.Set_Commands());
    EXPECT_EQ(StandIn().heap.Failed_Allocations(), 1u);
    // Settings that could not be had are the status line's to say; a start-up
    // that stops after them says so in a line of its own.
    const bool no_settings = std::string(c.label) != "HookRecord";
    const std::string ending =
        no_settings ? std::string("no settings: the host gave no memory for them; ") +
                          "the plug-in stays idle"
                    : std::string("start-up could not complete: no memory for ") + c.missing +
                          "; the plug-in stays idle";
    const std::vector<std::string> lines = log_file_fixture::Log_Lines(
        scratch_fixture::Read_Binary("Glasswater_" + log_file_fixture::Today_Text() + ".txt"));
    ASSERT_FALSE(lines.empty());
    const std::string& line = lines.back();
    ASSERT_GE(line.size(), ending.size());
    EXPECT_EQ(line.rfind("_GENERAL Stillmark 1.0: ", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - ending.size()), ending) << line;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1);
    const auto says_idle = [](const std::string& text) {
      return text.find("the plug-in stays idle") != std::string::npos;
    };
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), says_idle), 1);
    EXPECT_TRUE(host.Extension().Standing_Registrations().empty());

    StandIn().world.Add_Player(1, "Kestrel", 0);
    HostObject soldier = simhost::Spawn_Soldier(host, 1);
    EXPECT_TRUE(StandIn().world.Scripts_On(soldier).empty());
    host.Unload();
  }
  EXPECT_FALSE(fs::exists("data/TEMPstillmark.ini"));
  clean_host_fixture::Expect_Clean_Host();
}

INSTANTIATE_TEST_SUITE_P(Blocks, RefusedStartUp,
                         testing::Values(IncompleteStartUp{"SettingsObject", "the settings"},
                                         IncompleteStartUp{"FileName", "the settings file's name"},
                                         IncompleteStartUp{"TemporaryName",
                                                           "the settings file's name"},
                                         IncompleteStartUp{"HookRecord", "the hook record"}),
                         [](const testing::TestParamInfo<IncompleteStartUp>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
