// The daily game log: which lines reach the file and which are echoed, by the
// host's two flag bytes and the exact "_GAMELOG" header; the file named by the
// host's log prefix.
#include <string>

#include "tests/support/log_file_fixture.h"
#include "tests/support/log_notice_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

using log_file_fixture::NEWLINE;
using probe_host_fixture::ProbeHost;

// One row of the decision table: the header and the two flag bytes go in, the two bools are what
// must come out. They are separate because a line can be written without an echo, as in the
// "_GENERAL" row with 0x80 and 0x00.
struct GameLogCase {
  const char* header;
  uint8_t write_general_log;  // any nonzero byte is set
  uint8_t echo_general_log;
  bool line_written;
  bool echoed;
};

// GoogleTest calls this to show the row when a test fails. The int{} matters: a uint8_t would
// stream as a raw character, while this way 0x80 prints as 128.
void PrintTo(const GameLogCase& c, std::ostream* out) {
  *out << "\"" << c.header << "\" write " << int{c.write_general_log} << " echo "
       << int{c.echo_general_log};
}

class GameLogDecision : public testing::TestWithParam<GameLogCase> {
 protected:
  // Declared before probe_, so the directory exists before the host is built and outlasts it;
  // members are destroyed in reverse order.
  scratch_fixture::ScratchDirectory scratch_;
  ProbeHost probe_;
};

TEST_P(GameLogDecision, WritesAndEchoesByFlagsAndHeader) {
  const GameLogCase& c = GetParam();
  probe_.Host().Records().Set_Log_Flags(c.write_general_log, c.echo_general_log);
  probe_.Host().Records().Set_Log_Prefix("Glasswater");
  // Taken before the write because midnight may pass during it. The name with the date read
  // afterwards is tried first, and this earlier date is used if no such file exists.
  const std::string day = log_file_fixture::Today_Text();

  testing::internal::CaptureStdout();
  probe_.In().Write_Game_Log(c.header, "m");
  const std::string echoed = testing::internal::GetCapturedStdout();

  // The echo is the bare message and a newline, without the header that the file line carries: "m"
  // on the console, "_GENERAL m" in the file.
  EXPECT_EQ(echoed, c.echoed ? "m\n" : "");
  std::string name = "Glasswater_" + log_file_fixture::Today_Text() + ".txt";
  if (!scratch_fixture::fs::exists(name)) name = "Glasswater_" + day + ".txt";
  if (c.line_written) {
    ASSERT_TRUE(scratch_fixture::fs::exists(name)) << name;
    EXPECT_EQ(log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(name)),
              std::vector<std::string>{std::string(c.header) + " m"});
  } else {
    // Looks at the whole directory rather than one name, so a file created under an unexpected
    // name fails the test too.
    EXPECT_TRUE(scratch_fixture::fs::is_empty(scratch_fixture::fs::current_path()))
        << "a game log file was created";
  }
  probe_.Unload_And_Check();
}

// The nonzero bytes vary on purpose. A check of the lowest bit, or a comparison with 1, would pass
// for 0x01 but fail the row with 0x02 and 0xFE.
INSTANTIATE_TEST_SUITE_P(FlagsAndHeaders, GameLogDecision,
                         testing::Values(
                             // The host's own category is always written and never echoed.
                             GameLogCase{"_GAMELOG", 0x00, 0x00, true, false},
                             GameLogCase{"_GAMELOG", 0x00, 0x80, true, false},
                             GameLogCase{"_GAMELOG", 0xFF, 0x01, true, false},
                             // Every other header needs write_general_log; the echo needs both.
                             GameLogCase{"_GENERAL", 0x00, 0x00, false, false},
                             GameLogCase{"_GENERAL", 0x00, 0x40, false, false},
                             GameLogCase{"_GENERAL", 0x80, 0x00, true, false},
                             GameLogCase{"_GENERAL", 0x02, 0xFE, true, true},
                             // Only the exact eight bytes are the host's category.
                             GameLogCase{"_gamelog", 0x00, 0x01, false, false},
                             GameLogCase{"_GAMELOG ", 0x00, 0x01, false, false},
                             GameLogCase{"_GAMELOGS", 0x00, 0x01, false, false},
                             GameLogCase{"_GAMELO", 0x00, 0x01, false, false},
                             GameLogCase{"", 0x00, 0x01, false, false},
                             GameLogCase{"_gamelog", 0x01, 0x01, true, true},
                             GameLogCase{"_GAMELOG ", 0x01, 0x01, true, true}));

class GameLog : public testing::Test {
 protected:
  scratch_fixture::ScratchDirectory scratch_;
  ProbeHost probe_;
};

TEST_F(GameLog, UnopenableFileLosesTheLineButStillEchoes) {
  probe_.Host().Records().Set_Log_Flags(1, 1);
  // Nothing creates this directory, so opening the file fails. The emptiness check at the end also
  // shows that the plug-in does not create it.
  probe_.Host().Records().Set_Log_Prefix("no_such_directory/Dunmoor");
  testing::internal::CaptureStdout();
  probe_.In().Write_Game_Log("_GENERAL", "still echoed");
  const auto said = log_notice_fixture::Output_Lines(testing::internal::GetCapturedStdout());
  // The echo, then what the console is told about the lost line.
  ASSERT_EQ(said.size(), 2u) << testing::PrintToString(said);
  EXPECT_EQ(said[0], "still echoed");
  EXPECT_TRUE(log_notice_fixture::Is_Notice(
      said[1], "game log", "no_such_directory/Dunmoor_" + log_file_fixture::Today_Text() + ".txt"));
  EXPECT_TRUE(scratch_fixture::fs::is_empty(scratch_fixture::fs::current_path()));
  probe_.Unload_And_Check();
}

// The file name is kept from line to line, but never past a change of the
// host's prefix: each line goes to the file its prefix names.
TEST_F(GameLog, APrefixChangedBetweenLinesNamesTheNextFile) {
  // Both flags can stay off: the "_GAMELOG" header alone gets these lines written.
  probe_.Host().Records().Set_Log_Flags(0, 0);
  // Noon on a fixed day keeps the writes far from midnight and lets the file names below be
  // spelled out, month before day.
  log_notice_fixture::Set_Clock(log_notice_fixture::Utc(2026, 5, 4, 12, 0, 0));
  // Returning to the first prefix tests appending as well: Glasswater must end with two lines and
  // Dunmoor with one. A name kept from the first call would put all three lines in one file.
  for (const char* prefix : {"Glasswater", "Dunmoor", "Glasswater"}) {
    probe_.Host().Records().Set_Log_Prefix(prefix);
    probe_.In().Write_Game_Log("_GAMELOG", prefix);
  }
  EXPECT_EQ(log_file_fixture::Log_Lines(scratch_fixture::Read_Binary("Glasswater_5-4-2026.txt")),
            (std::vector<std::string>{"_GAMELOG Glasswater", "_GAMELOG Glasswater"}));
  EXPECT_EQ(log_file_fixture::Log_Lines(scratch_fixture::Read_Binary("Dunmoor_5-4-2026.txt")),
            std::vector<std::string>{"_GAMELOG Dunmoor"});
  probe_.Unload_And_Check();
}

TEST_F(GameLog, LongPrefixHeldOutOfPlaceWithADirectoryPart) {
  // Longer than 15 characters, so the host string holds it in a buffer.
  const std::string prefix = "logs/Dunmoor_server_game_log";
  // The test has to make this directory, since a line whose directory is missing is lost.
  scratch_fixture::fs::create_directory("logs");
  probe_.Host().Records().Set_Log_Flags(0, 0);
  probe_.Host().Records().Set_Log_Prefix(prefix);
  const std::string day = log_file_fixture::Today_Text();
  probe_.In().Write_Game_Log("_GAMELOG", "Orrin joined");
  // A second line under the unchanged prefix must be appended to the same file.
  probe_.In().Write_Game_Log("_GAMELOG", "Kestrel joined");
  std::string name = prefix + "_" + log_file_fixture::Today_Text() + ".txt";
  if (!scratch_fixture::fs::exists(name)) name = prefix + "_" + day + ".txt";
  EXPECT_EQ(log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(name)),
            (std::vector<std::string>{"_GAMELOG Orrin joined", "_GAMELOG Kestrel joined"}));
  probe_.Unload_And_Check();
}

TEST_F(GameLog, WholeLineCutTo2047CharactersBeforeTheNewline) {
  probe_.Host().Records().Set_Log_Flags(1, 0);
  probe_.Host().Records().Set_Log_Prefix("Glasswater");
  const std::string day = log_file_fixture::Today_Text();
  // Far over the limit, so the cut must fall inside the message.
  probe_.In().Write_Game_Log("_GENERAL", std::string(3000, 'y').c_str());
  std::string name = "Glasswater_" + log_file_fixture::Today_Text() + ".txt";
  if (!scratch_fixture::fs::exists(name)) name = "Glasswater_" + day + ".txt";
  const std::string content = scratch_fixture::Read_Binary(name);
  // The limit counts the stamp and header: 10 characters of stamp and 10 of " _GENERAL " leave
  // 2027 of the 3000 y's. The newline comes on top of the 2047, so a cut line still ends properly.
  ASSERT_EQ(content.size(), 2047 + NEWLINE.size());
  EXPECT_EQ(content.substr(10, 10), " _GENERAL ");
  EXPECT_EQ(content.substr(20, 2047 - 20), std::string(2047 - 20, 'y'));
  probe_.Unload_And_Check();
}

}  // namespace
