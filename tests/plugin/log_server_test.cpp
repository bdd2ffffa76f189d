// The daily server log: its file name, its line format, appending, and the
// 2047-character limit of a whole line.
#include <string>
#include <vector>

#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

using log_file_fixture::NEWLINE;
using probe_host_fixture::ProbeHost;

class ServerLog : public testing::Test {
 protected:
  // The file the plug-in wrote today (midnight may pass during the call).
  std::string Content_Of_Today(const std::string& day_before) {
    std::string name = "tarlog_" + log_file_fixture::Today_Text() + ".txt";
    if (!scratch_fixture::fs::exists(name)) name = "tarlog_" + day_before + ".txt";
    EXPECT_TRUE(scratch_fixture::fs::exists(name)) << name;
    return scratch_fixture::Read_Binary(name);
  }

  scratch_fixture::ScratchDirectory scratch_;
  ProbeHost probe_;
};

TEST_F(ServerLog, OneLineWithTimeStampBlankAndMessage) {
  const std::string day = log_file_fixture::Today_Text();
  probe_.In().Write_Server_Log("abc");
  const std::string content = Content_Of_Today(day);
  ASSERT_EQ(content.size(), std::string("[07:03:09] abc").size() + NEWLINE.size()) << content;
  EXPECT_TRUE(log_file_fixture::Is_Time_Stamp(content.substr(0, 10))) << content;
  EXPECT_EQ(content.substr(10), " abc" + NEWLINE);
  probe_.Unload_And_Check();
}

TEST_F(ServerLog, TwoCallsAppendAfterEarlierContent) {
  const std::string day = log_file_fixture::Today_Text();
  scratch_fixture::Write_Binary("tarlog_" + day + ".txt", "kept from before" + NEWLINE);
  probe_.In().Write_Server_Log("Kestrel first");
  probe_.In().Write_Server_Log("Orrin second");
  const std::string content = Content_Of_Today(day);
  ASSERT_EQ(content.rfind("kept from before" + NEWLINE, 0), 0u) << content;
  const auto lines = log_file_fixture::Log_Lines(content.substr(16 + NEWLINE.size()));
  EXPECT_EQ(lines, (std::vector<std::string>{"Kestrel first", "Orrin second"}));
  probe_.Unload_And_Check();
}

// The bytes a text-mode stream stored: every newline CR LF on Windows, the
// ones inside the message too; a CR of the message stays where it was.
TEST_F(ServerLog, EveryNewlineStoredAsATextModeStreamStoresIt) {
  const std::string day = log_file_fixture::Today_Text();
  probe_.In().Write_Server_Log("Kestrel\nOrrin\r\nSable\r");
  const std::string content = Content_Of_Today(day);
  ASSERT_GT(content.size(), 10u);
  EXPECT_EQ(content.substr(10), " Kestrel" + NEWLINE + "Orrin\r" + NEWLINE + "Sable\r" + NEWLINE);
  probe_.Unload_And_Check();
}

TEST_F(ServerLog, MessageIsNeverReadAsAFormat) {
  const std::string day = log_file_fixture::Today_Text();
  probe_.In().Write_Server_Log("100% idle %s %d %n");
  EXPECT_EQ(log_file_fixture::Log_Lines(Content_Of_Today(day)),
            std::vector<std::string>{"100% idle %s %d %n"});
  probe_.Unload_And_Check();
}

TEST_F(ServerLog, WholeLineCutTo2047CharactersBeforeTheNewline) {
  const std::string day = log_file_fixture::Today_Text();
  probe_.In().Write_Server_Log(std::string(3000, 'x').c_str());
  const std::string content = Content_Of_Today(day);
  ASSERT_EQ(content.size(), 2047 + NEWLINE.size());
  EXPECT_EQ(content.substr(10, 2047 - 10), " " + std::string(2047 - 11, 'x'));
  EXPECT_EQ(content.substr(2047), NEWLINE);
  probe_.Unload_And_Check();
}

// The form for a message of known length: exactly that many characters, read
// from a block that holds no more (no terminating NUL to find), cut where the
// whole line reaches 2047 characters; newlines stored as in the other form.
TEST_F(ServerLog, AMessageOfKnownLengthIsTakenAsItIsAndCutAt2047) {
  struct Case {
    const char* label;
    std::string message;
    size_t length;         // the length given, at most the message's
    std::string expected;  // what follows the stamp and its blank, newline included
  };
  const Case cases[] = {
      {"Whole", "Kestrel idle", 12, "Kestrel idle" + NEWLINE},
      {"APartOfALongerText", "Kestrel idle", 7, "Kestrel" + NEWLINE},
      {"Empty", "Kestrel", 0, NEWLINE},
      {"ANewlineInside", "Kestrel\nOrrin", 13, "Kestrel" + NEWLINE + "Orrin" + NEWLINE},
      {"FillsTheLine", std::string(2036, 'x'), 2036, std::string(2036, 'x') + NEWLINE},
      {"OneTooMany", std::string(2037, 'x'), 2037, std::string(2036, 'x') + NEWLINE},
      {"FarTooLong", std::string(3000, 'x'), 3000, std::string(2036, 'x') + NEWLINE},
  };
  for (const Case& c : cases) {
    const std::string day = log_file_fixture::Today_Text();
    const std::string file = "tarlog_" + day + ".txt";
    scratch_fixture::fs::remove(file);
    // A block of exactly the characters given.
    const std::vector<char> block(c.message.begin(), c.message.begin() + c.length);
    probe_.In().Write_Server_Log_Of_Length(block.empty() ? c.message.c_str() : block.data(),
                                           static_cast<uint32_t>(c.length));
    const std::string content = Content_Of_Today(day);
    ASSERT_GT(content.size(), 11u) << c.label;
    EXPECT_TRUE(log_file_fixture::Is_Time_Stamp(content.substr(0, 10))) << c.label;
    EXPECT_EQ(content.substr(10), " " + c.expected) << c.label;
  }
  probe_.Unload_And_Check();
}

}  // namespace
