// The settings check reads a file as the host's INI loader does: for files
// written in every way an operator may write one, each read of a section and
// key finds in the check's listing what the stand-in host's INI model finds,
// and the listing keeps the line of each key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "simhost/stand_in_state.h"
#include "simhost/world/host_ini_model.h"
#include "tests/support/scratch_fixture.h"
#include "tools/stillmark-host/cli/ini_listing.h"

namespace {

using stillmark_host::cli::Find_Ini_Entry;
using stillmark_host::cli::IniListing;
using stillmark_host::cli::Read_Ini_Listing;

// One lookup put to both readers. No expected result is stored with it: whatever the host model
// answers is the expectation.
struct Query {
  const char* section;
  const char* key;
};

// The text is a std::string rather than a C string because one file holds a NUL byte, and
// everything after that byte must still be handed to both readers.
struct FileCase {
  const char* name;
  std::string text;
  std::vector<Query> queries;
};

// Lookups that suit nearly every file: the same key in two spellings of case, an empty section
// name, a section no file has, and a name with a blank inside that only the broken-header file
// writes. Many find nothing in a given file, which is intended, since agreeing on absence counts
// too. This must stay above FILES, which copies it during initialization.
const std::vector<Query> COMMON = {{"General", "wait_time"}, {"general", "WAIT_TIME"},
                                   {"Dunmoor", "wait_time"}, {"Dunmoor", "pm_string"},
                                   {"", "wait_time"},        {"Glasswater", "wait_time"},
                                   {"General", "pm_string"}, {"Dun moor", "wait_time"}};

// To cover another way of writing a file, add a row here. Rows use COMMON unless the point lies in
// a name it does not ask for: the last one asks for both Dun and Dunmoor, to show where each
// reader ends the name in "[Dun]moor]".
const FileCase FILES[] = {
    {"Plain", "[General]\nwait_time=30\n[Dunmoor]\nwait_time=5\npm_string=wake up\n", COMMON},
    {"BlanksAndCase",
     "  [ general ]  \n\t WAIT_TIME \t=\t 30 \t\n[DUNMOOR]\nwait_time =\npm_string = a = b\n",
     COMMON},
    {"CommentsAndSemicolons",
     "; top\n# also\n[General]\n  ; indented\nwait_time = 30 ; half a minute\n"
     "[Dunmoor] ; a comment after the header\npm_string = x;y\n#wait_time = 1\n",
     COMMON},
    {"GivenTwice",
     "[General]\nwait_time = 1\nwait_time = 2\n[Dunmoor]\nwait_time = 3\n[General]\n"
     "wait_time = 4\n[dunmoor]\npm_string = later\n",
     COMMON},
    {"AboveTheFirstSection", "wait_time = 9\npm_string = top\n[Dunmoor]\nwait_time = 3\n", COMMON},
    {"BrokenHeader",
     "[General]\nwait_time = 1\n[Dunmoor\nwait_time = 2\npm_string = lost\n[Dun moor]\n"
     "wait_time = 3\n",
     COMMON},
    {"OddLines",
     "[General]\njust words\n=5\nwait_time\n[]\nwait_time = 7\n[Dunmoor]\nwait_time = 8\n", COMMON},
    {"LineEnds",
     "\xEF\xBB\xBF[General]\r\nwait_time = 30\r[Dunmoor]\rwait_time = 5\r\npm_string = z", COMMON},
    {"QuotesKept", "[General]\nwait_time = \"30\"\npm_string = 'x'\n[Dunmoor]\npm_string = \"\"\n",
     COMMON},
    {"NulEndsTheText",
     std::string("[General]\nwait_time = 30\n[Dunmoor]\nwait_") + std::string("\0", 1) +
         "time = 5\npm_string = after\n",
     COMMON},
    {"TextAfterTheBracket",
     "[General]x\nwait_time = 1\n[Dun]moor]\npm_string = y\n",
     {{"General", "wait_time"}, {"Dun", "pm_string"}, {"Dunmoor", "pm_string"}}},
};

class HostReading : public testing::TestWithParam<FileCase> {};

TEST_P(HostReading, FindsWhatTheHostFinds) {
  const FileCase& file = GetParam();
  // Made first, since the paths below are relative.
  scratch_fixture::ScratchDirectory scratch;
  std::filesystem::create_directory("data");
  scratch_fixture::Write_Binary("data/checked.ini", file.text);
  simhost::HostIniModel& host = simhost::StandIn().ini_files;
  // The name is given without "data/", although the file was written there: the model looks in
  // that directory itself.
  HostIni ini = host.Load("checked.ini");
  ASSERT_NE(ini, nullptr);
  // The check reads the text from memory and only the host goes through the disk, so the bytes on
  // disk must equal file.text, mixed line ends included.
  const IniListing listing = Read_Ini_Listing(file.text);
  for (const Query& query : file.queries) {
    const char* by_host = host.Find(ini, query.section, query.key, "Get_Ini_String");
    const stillmark_host::cli::IniEntry* by_check =
        Find_Ini_Entry(listing, query.section, query.key);
    const std::string what = std::string("[") + query.section + "] " + query.key;
    // Fatal on purpose: once both agree on whether the key exists, a non-null by_host guarantees a
    // non-null by_check for the comparison below.
    ASSERT_EQ(by_check != nullptr, by_host != nullptr) << what;
    if (by_host != nullptr) {
      EXPECT_EQ(by_check->value, by_host) << what;
    }
  }
  host.Release(ini);
  EXPECT_EQ(host.Live_Count(), 0u);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(CheckIni, HostReading, testing::ValuesIn(FILES),
                         [](const testing::TestParamInfo<FileCase>& info) {
                           return info.param.name;
                         });

TEST(CheckIniListing, KeepsTheLineOfEveryKeyAndHeader) {
  const IniListing listing = Read_Ini_Listing(
      "top = 1\r\n"
      "[General]\r\n"
      "\r\n"
      "wait_time = 30\r"
      "[Dunmoor\n"
      "page_after = 2\n"
      "words\n"
      "[Glasswater]\n"
      "= 4\n");
  ASSERT_EQ(listing.headers.size(), 3u);
  EXPECT_EQ(listing.headers[0].line, 2);
  EXPECT_EQ(listing.headers[1].line, 5);
  // A header without its bracket still takes a place in the list, with the name it seems to carry,
  // so that the keys below it do not fall to [General].
  EXPECT_TRUE(listing.headers[1].broken);
  EXPECT_EQ(listing.headers[1].name, "Dunmoor");
  EXPECT_EQ(listing.headers[2].line, 8);
  ASSERT_EQ(listing.entries.size(), 3u);
  // Each entry points to its header by index into headers: "top" stands before the first one and
  // has none, wait_time belongs to 0, and page_after to 1, the broken header.
  EXPECT_EQ(listing.entries[0].header, stillmark_host::cli::NO_HEADER);
  EXPECT_EQ(listing.entries[0].line, 1);
  EXPECT_EQ(listing.entries[1].header, 0u);
  EXPECT_EQ(listing.entries[1].line, 4);
  EXPECT_EQ(listing.entries[2].header, 1u);
  EXPECT_EQ(listing.entries[2].line, 6);
  ASSERT_EQ(listing.skipped.size(), 2u);
  EXPECT_EQ(listing.skipped[0].line, 7);
  EXPECT_EQ(listing.skipped[0].why, stillmark_host::cli::IniSkippedLine::Why::NO_EQUALS);
  EXPECT_EQ(listing.skipped[1].line, 9);
  EXPECT_EQ(listing.skipped[1].why, stillmark_host::cli::IniSkippedLine::Why::NO_KEY);
  EXPECT_FALSE(listing.utf16);
  // Lines count from 1, which leaves 0 free to mean that no NUL byte was met.
  EXPECT_EQ(listing.nul_line, 0);
}

}  // namespace
