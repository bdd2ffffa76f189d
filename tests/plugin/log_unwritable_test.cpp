// A working directory where neither log can be written: the lines are lost,
// and the server console, the one place left, is told so once per file and
// day, with the system's reason, the game log's echo on or off.
#include <string>
#include <vector>

#include "simhost/stand_in_state.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/log_notice_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

using log_notice_fixture::Is_Notice;
using log_notice_fixture::Output_Lines;
using log_notice_fixture::Set_Clock;
using log_notice_fixture::Utc;
using probe_host_fixture::ProbeHost;
namespace fs = scratch_fixture::fs;

class UnwritableLogs : public testing::Test {
 protected:
  void SetUp() override {
    probe_.Host().Records().Set_Log_Prefix("Glasswater");
    // Two seconds before midnight, in UTC.
    Set_Clock(Utc(2027, 1, 1, 23, 59, 58));
    // A folder in the place of each file: nothing can be written under these
    // names, whoever the server runs as.
    for (const char* name : {"tarlog_1-1-2027.txt", "Glasswater_1-1-2027.txt",
                             "tarlog_1-2-2027.txt", "Glasswater_1-2-2027.txt"}) {
      fs::create_directory(name);
    }
  }
  void TearDown() override { probe_.Unload_And_Check(); }

  // Every folder in the files' places is still empty, and nothing else was made.
  void Expect_Nothing_Written() {
    size_t entries = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::current_path())) {
      ++entries;
      EXPECT_TRUE(entry.is_directory() && fs::is_empty(entry.path())) << entry.path();
    }
    EXPECT_EQ(entries, 4u);
  }

  scratch_fixture::ScratchDirectory scratch_;
  ProbeHost probe_;
};

TEST_F(UnwritableLogs, TheConsoleIsToldOncePerFileAndDayWithTheEchoOff) {
  probe_.Host().Records().Set_Log_Flags(1, 0);
  testing::internal::CaptureStdout();
  probe_.In().Write_Server_Log("[AFK] Kestrel's position(count: 1) hasn't changed.");
  probe_.In().Write_Game_Log("_GENERAL", "New settings detected and loaded from stillmark.ini!");
  probe_.In().Write_Server_Log("[AFK] Kestrel's position(count: 2) hasn't changed.");
  probe_.In().Write_Game_Log("_GAMELOG", "Orrin joined");
  Set_Clock(Utc(2027, 1, 2, 0, 0, 0));
  probe_.In().Write_Game_Log("_GENERAL", "New settings detected and loaded from stillmark.ini!");
  probe_.In().Write_Server_Log("[AFK] Kestrel's position(count: 3) hasn't changed.");
  probe_.In().Write_Server_Log("[AFK] Kestrel's position(count: 4) hasn't changed.");
  const std::vector<std::string> said = Output_Lines(testing::internal::GetCapturedStdout());

  ASSERT_EQ(said.size(), 4u) << testing::PrintToString(said);
  EXPECT_TRUE(Is_Notice(said[0], "server log", "tarlog_1-1-2027.txt"));
  EXPECT_TRUE(Is_Notice(said[1], "game log", "Glasswater_1-1-2027.txt"));
  EXPECT_TRUE(Is_Notice(said[2], "game log", "Glasswater_1-2-2027.txt"));
  EXPECT_TRUE(Is_Notice(said[3], "server log", "tarlog_1-2-2027.txt"));
  Expect_Nothing_Written();
}

TEST_F(UnwritableLogs, TheEchoStaysAsItIsAndTheNoticeFollowsIt) {
  probe_.Host().Records().Set_Log_Flags(1, 1);
  testing::internal::CaptureStdout();
  probe_.In().Write_Game_Log("_GENERAL", "New settings detected and loaded from stillmark.ini!");
  probe_.In().Write_Game_Log("_GENERAL", "echoed again");
  const std::vector<std::string> said = Output_Lines(testing::internal::GetCapturedStdout());

  ASSERT_EQ(said.size(), 3u) << testing::PrintToString(said);
  EXPECT_EQ(said[0], "New settings detected and loaded from stillmark.ini!");
  EXPECT_TRUE(Is_Notice(said[1], "game log", "Glasswater_1-1-2027.txt"));
  EXPECT_EQ(said[2], "echoed again");
  Expect_Nothing_Written();
}

TEST_F(UnwritableLogs, AFileThatCanBeWrittenAgainTakesTheLinesWithoutAWord) {
  testing::internal::CaptureStdout();
  probe_.In().Write_Server_Log("lost");
  fs::remove("tarlog_1-1-2027.txt");
  probe_.In().Write_Server_Log("kept");
  const std::string kept = scratch_fixture::Read_Binary("tarlog_1-1-2027.txt");
  fs::remove("tarlog_1-1-2027.txt");
  fs::create_directory("tarlog_1-1-2027.txt");
  probe_.In().Write_Server_Log("lost again, not said again");
  const std::vector<std::string> said = Output_Lines(testing::internal::GetCapturedStdout());

  ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
  EXPECT_TRUE(Is_Notice(said[0], "server log", "tarlog_1-1-2027.txt"));
  EXPECT_EQ(kept, "[23:59:58] kept" + log_file_fixture::NEWLINE);
  Expect_Nothing_Written();
}

}  // namespace
