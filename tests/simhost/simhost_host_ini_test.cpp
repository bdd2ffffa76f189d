// The stand-in host's INI reads, as documented in simhost/world/host_ini_model.h: what the
// settings loader gets back for each way an operator may write a value.
#include <climits>
#include <cstring>
#include <string>

#include "simhost/contract/bound_functions.h"
#include "simhost/stand_in_state.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

namespace bound = simhost::bound;

class HostIniReads : public testing::Test {
 protected:
  void SetUp() override {
    simhost::StandIn().ini_files.Reset();
    simhost::StandIn().call_log.Clear();
    scratch_fixture::fs::create_directory("data");
    scratch_fixture::Write_Binary("data/rules.ini",
                                  "top=5\n"
                                  "[GLASSWATER]\nWAIT_TIME=30\nwait_time=31\n"
                                  "[Values]\n"
                                  "plain=30\nsigned=-7\nsuffix=30s\nletters=x5\nempty=\nhex=0x10\n"
                                  "huge=99999999999\nplus=+4\nnote=60 ; note\n"
                                  "t1=TRUE\nt2=Yes\nt3=on\nt4=1\nf1=False\nf2=NO\nf3=Off\nf4=0\n"
                                  "odd=maybe\ntwo=2\nlong=abcdefgh\n"
                                  "[Values]\nmerged=12\n");
    ini_ = bound::Load_Host_Ini("rules.ini");
  }
  void TearDown() override {
    bound::Release_Host_Ini(ini_);
    // The test's own file goes first: what is left in data/ is a leftover.
    scratch_fixture::fs::remove("data/rules.ini");
    clean_host_fixture::Expect_Clean_Host();
  }

  scratch_fixture::ScratchDirectory scratch_;
  HostIni ini_ = nullptr;
};

TEST_F(HostIniReads, IntegersAsStrtolReadsThem) {
  const struct {
    const char* section;
    const char* key;
    int expected;
  } cases[] = {
      {"Values", "plain", 30},         {"Values", "signed", -7}, {"Values", "suffix", 30},
      {"Values", "letters", -1},       {"Values", "empty", -1},  {"Values", "hex", 0},
      {"Values", "huge", INT_MAX},     {"Values", "plus", 4},    {"Values", "note", 60},
      {"Values", "merged", 12},        {"Values", "absent", -1}, {"Nowhere", "plain", -1},
      {"glasswater", "wait_time", 31}, {"", "top", -1},
  };
  // The default of -1 shows which reads found no number: "x5", an empty value, and an absent key
  // or section. Digits are read in base ten up to the first other character, so "30s" gives 30 and
  // "0x10" gives 0, while "huge" stops at INT_MAX. Names match in either case and the later
  // duplicate wins, so glasswater/wait_time is 31, not 30. A key above the first section is not
  // found under an empty section name.
  for (const auto& c : cases) {
    EXPECT_EQ(bound::Get_Ini_Int(ini_, c.section, c.key, -1), c.expected)
        << c.section << "/" << c.key;
  }
}

TEST_F(HostIniReads, BooleansByWordAnswerInALOnly) {
  const struct {
    const char* key;
    uint32_t default_word;
    bool expected;
  } cases[] = {
      {"t1", 0, true},
      {"t2", 0, true},
      {"t3", 0, true},
      {"t4", 0, true},
      {"f1", 1, false},
      {"f2", 1, false},
      {"f3", 1, false},
      {"f4", 1, false},
      {"odd", 1, true},
      {"two", 0, false},
      {"empty", 1, true},
      {"absent", 0xFFFFFF00u, false},
      {"absent", 0x00000001u, true},
  };
  // The t and f rows pass the opposite default, so a word that was not recognised would fail them.
  // The default counts by its low byte too: 0xFFFFFF00 is false although the whole word is not
  // zero.
  for (const auto& c : cases) {
    const uint32_t answer = bound::Get_Ini_Bool(ini_, "Values", c.key, c.default_word);
    EXPECT_EQ((answer & 0xFFu) != 0, c.expected) << c.key;
    EXPECT_NE(answer & 0xFFFFFF00u, 0u) << "garbage above AL";
  }
}

TEST_F(HostIniReads, TextsCopiedWithinTheSizeAndTerminated) {
  char buffer[8];
  std::memset(buffer, '#', sizeof(buffer));
  bound::Get_Ini_String(ini_, "Values", "long", "d", buffer, 5);
  EXPECT_STREQ(buffer, "abcd");
  // Size 5 holds four characters and the terminator, in buffer[0] to buffer[4]; the fill after
  // them must survive.
  EXPECT_EQ(buffer[5], '#');
  bound::Get_Ini_String(ini_, "Values", "empty", "d", buffer, 5);
  EXPECT_STREQ(buffer, "");
  // A text read keeps the "; note" part that the integer read stops before; size 8 cuts it to
  // seven characters.
  bound::Get_Ini_String(ini_, "Values", "note", "d", buffer, 8);
  EXPECT_STREQ(buffer, "60 ; no");
  // The default may be the destination itself.
  std::strcpy(buffer, "keep");
  bound::Get_Ini_String(ini_, "Values", "absent", buffer, buffer, 8);
  EXPECT_STREQ(buffer, "keep");
}

TEST_F(HostIniReads, MissingOrUnreadableFileGivesNoHandle) {
  // Set-up's own successful load is in the log and would upset the count of two below.
  simhost::StandIn().call_log.Clear();
  EXPECT_EQ(bound::Load_Host_Ini("no_such.ini"), nullptr);
  // A file the host cannot read gives none either, even one that is there.
  simhost::StandIn().ini_files.Fail_Loads();
  EXPECT_EQ(bound::Load_Host_Ini("rules.ini"), nullptr);
  // Both loads recorded with the null they answered; no handle is live for them.
  ASSERT_EQ(simhost::StandIn().call_log.Calls().size(), 2u);
  for (const simhost::HostCall& call : simhost::StandIn().call_log.Calls()) {
    EXPECT_EQ(call.name, "Load_Host_Ini");
    EXPECT_EQ(call.words.at(1), 0u);
  }
  EXPECT_EQ(simhost::StandIn().ini_files.Live_Count(), 1u);
  // Reading through, or releasing, that null is a call the host did not expect.
  EXPECT_EQ(bound::Get_Ini_Int(nullptr, "General", "wait_time", 77), 77);
  bound::Release_Host_Ini(nullptr);
  EXPECT_EQ(simhost::StandIn().call_log.Unexpected_Calls().size(), 2u);
  // The two calls on null were deliberate; left in the log, they would fail the clean-host check
  // in tear-down.
  simhost::StandIn().call_log.Clear();
  EXPECT_EQ(simhost::StandIn().ini_files.Live_Count(), 1u);
}

TEST_F(HostIniReads, NoDataDirectoryGivesNoHandle) {
  scratch_fixture::fs::remove_all("data");
  EXPECT_EQ(bound::Load_Host_Ini("rules.ini"), nullptr);
  // The one live handle is set-up's, loaded before the directory was removed.
  EXPECT_EQ(simhost::StandIn().ini_files.Live_Count(), 1u);
}

TEST_F(HostIniReads, ReadsThroughAHandleThatIsNotLiveAreCaught) {
  EXPECT_EQ(bound::Get_Ini_Int(nullptr, "Values", "plain", 9), 9);
  EXPECT_EQ(simhost::StandIn().call_log.Unexpected_Calls().size(), 1u);
  simhost::StandIn().call_log.Clear();
}

}  // namespace
