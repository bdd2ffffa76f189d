// A script's parameters through its slots: the text the host hands over split
// at commas into host texts the script owns, and joined again into the host's
// buffer without ever passing the size it is given.
#include <cstring>
#include <optional>

#include "simhost/stand_in_state.h"
#include "tests/support/script_fixture.h"

namespace script_fixture {
namespace {

using simhost::StandIn;
using Texts = std::vector<std::string>;

class ScriptParameters : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    script_ = scripts_.Create("Veld_AFK_Vehicle_Check");
    ASSERT_NE(script_, nullptr);
    StandIn().call_log.Clear();
  }
  void TearDown() override {
    if (script_ != nullptr) scripts_.Destroy(script_);
    ScriptTest::TearDown();
  }

  // Every block the script holds now: itself, the array and one per text.
  void Expect_Blocks_For(const Texts& texts) {
    const uint32_t array_word = simhost::Script_Word(script_, simhost::script_offsets::PARAMS);
    const void* array = reinterpret_cast<const void*>(static_cast<uintptr_t>(array_word));
    EXPECT_EQ(StandIn().heap.Size_Of(array), 4 * texts.size());
    const auto* params = static_cast<const char* const*>(array);
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(StandIn().heap.Size_Of(params[i]), texts[i].size() + 1) << "text " << i;
    }
    // Nothing else: the working copy has gone back.
    EXPECT_EQ(Script_Blocks(), 2 + texts.size());
  }

  void* script_ = nullptr;
};

struct ParseCase {
  const char* text;
  Texts parameters;
};

TEST_F(ScriptParameters, TextIsSplitAtEveryComma) {
  const ParseCase cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {"a,b\n", {"a", "b"}},
      {"a\r\n", {"a\r"}},  // only the line feed goes
      {"a,", {"a", ""}},   // the missing last piece is the default parameter
      {"\n", {""}},        // only a line feed: the default parameter alone
      {",", {"", ""}},
      {"\n\n", {"\n"}},             // one line feed is removed, no more
      {" a , b ", {" a ", " b "}},  // blanks belong to the pieces
      {"a\nb", {"a\nb"}},
      {"Glasswater", {"Glasswater"}},
  };
  for (const ParseCase& parse : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(parse.text)));
    scripts_.Parse_Parameters(script_, parse.text);
    EXPECT_EQ(Parameters_Of(script_), parse.parameters);
    Expect_Blocks_For(parse.parameters);
  }
}

TEST_F(ScriptParameters, TheMissingLastPieceIsTheDefaultParameter) {
  EXPECT_STREQ(internals_->default_parameter, "");
  scripts_.Parse_Parameters(script_, "Orrin,");
  EXPECT_EQ(Parameters_Of(script_), (Texts{"Orrin", internals_->default_parameter}));
}

TEST_F(ScriptParameters, ANullOrEmptyTextChangesNothing) {
  scripts_.Parse_Parameters(script_, "Kestrel,Orrin");
  StandIn().call_log.Clear();
  for (const char* text : {static_cast<const char*>(nullptr), ""}) {
    scripts_.Parse_Parameters(script_, text);
    EXPECT_EQ(Parameters_Of(script_), (Texts{"Kestrel", "Orrin"}));
  }
  EXPECT_EQ(StandIn().call_log.Names(), Texts{});
}

TEST_F(ScriptParameters, ASecondParseReplacesTheFirstAndReleasesItsTexts) {
  scripts_.Parse_Parameters(script_, "a,b,c");
  const auto* old_params = reinterpret_cast<char* const*>(
      static_cast<uintptr_t>(simhost::Script_Word(script_, simhost::script_offsets::PARAMS)));
  const std::vector<uint32_t> old_blocks = {Word_Of(old_params[2]), Word_Of(old_params[1]),
                                            Word_Of(old_params[0]), Word_Of(old_params)};
  StandIn().call_log.Clear();

  scripts_.Parse_Parameters(script_, "x");

  EXPECT_EQ(Parameters_Of(script_), Texts{"x"});
  Expect_Blocks_For({"x"});
  // The working copy, then the old texts last to first and their array, then
  // the new array and text, then the working copy goes back.
  const auto& calls = StandIn().call_log.Calls();
  ASSERT_EQ(StandIn().call_log.Names(),
            (Texts{"Host_Alloc", "Host_Free", "Host_Free", "Host_Free", "Host_Free", "Host_Alloc",
                   "Host_Alloc", "Host_Free"}));
  for (size_t i = 0; i < old_blocks.size(); ++i) {
    EXPECT_EQ(calls[1 + i].words.at(0), old_blocks[i]) << "release " << i;
  }
  EXPECT_EQ(calls[0].words, std::vector<uint32_t>{2});  // the working copy of "x"
  EXPECT_EQ(calls[5].words, std::vector<uint32_t>{4});  // the array of one entry
  EXPECT_EQ(calls[6].words, std::vector<uint32_t>{2});  // the text "x"
}

// Without a block from the host the script keeps a consistent state: the old
// parameters when the working copy fails, none when the array fails, and an
// entry that reads as empty when its text fails.
TEST_F(ScriptParameters, AFailedAllocationLeavesAConsistentState) {
  struct FailCase {
    uint64_t failing;  // which allocation of the parse yields no block
    Texts parameters;
    const char* formatted;
  };
  const FailCase cases[] = {
      {1, {"old"}, "old"},                // the working copy
      {2, {}, ""},                        // the array
      {3, {"<null>", "b", "c"}, ",b,c"},  // the first text
      {4, {"a", "<null>", "c"}, "a,,c"},
      {5, {"a", "b", "<null>"}, "a,b,"},
  };
  for (const FailCase& fail : cases) {
    SCOPED_TRACE("allocation " + std::to_string(fail.failing));
    scripts_.Parse_Parameters(script_, "old");
    StandIn().heap.Fail_Allocation(fail.failing);
    scripts_.Parse_Parameters(script_, "a,b,c");
    StandIn().heap.Fail_Allocation(0);
    EXPECT_EQ(Parameters_Of(script_), fail.parameters);
    EXPECT_EQ(scripts_.Parameters_Text(script_), fail.formatted);
    EXPECT_EQ(StandIn().heap.Errors(), Texts{});
  }
}

struct FormatCase {
  int32_t size;
  std::optional<std::string> text;  // none: the buffer is not written at all
};

class ScriptFormat : public ScriptParameters {
 protected:
  static constexpr size_t CANARY = 8;
  static constexpr char CANARY_BYTE = '\x7E';

  void Expect_Formats(const char* parameters, const std::vector<FormatCase>& cases) {
    if (parameters != nullptr) scripts_.Parse_Parameters(script_, parameters);
    for (const FormatCase& format : cases) {
      SCOPED_TRACE("size " + std::to_string(format.size));
      std::vector<char> buffer(static_cast<size_t>(format.size) + CANARY, CANARY_BYTE);
      scripts_.Format_Parameters(script_, buffer.data(), format.size);
      if (!format.text) {
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()),
                  std::string(buffer.size(), CANARY_BYTE));
        continue;
      }
      EXPECT_EQ(std::string(buffer.data()), *format.text);
      // Nothing past the size given.
      EXPECT_EQ(std::string(buffer.begin() + format.size, buffer.end()),
                std::string(CANARY, CANARY_BYTE));
    }
  }
};

TEST_F(ScriptFormat, JoinsWholeParametersThatFitTheBuffer) {
  Expect_Formats("ab,cd", {{0, std::nullopt},
                           {1, ""},
                           {2, ""},
                           {3, "ab"},
                           {4, "ab,"},
                           {5, "ab,"},
                           {6, "ab,cd"},
                           {7, "ab,cd"},
                           {8, "ab,cd"}});
}

TEST_F(ScriptFormat, AnEmptyParameterStillTakesItsComma) {
  Expect_Formats(
      "a,,b",
      {{0, std::nullopt}, {1, ""}, {2, "a"}, {3, "a,"}, {4, "a,,"}, {5, "a,,b"}, {6, "a,,b"}});
}

TEST_F(ScriptFormat, NoParametersGiveTheEmptyText) {
  Expect_Formats(nullptr, {{0, std::nullopt}, {1, ""}, {2, ""}, {16, ""}});
}

// A size below zero leaves no room at all; the buffer stays as it was.
TEST_F(ScriptFormat, ANegativeSizeWritesNothing) {
  scripts_.Parse_Parameters(script_, "ab,cd");
  char buffer[8];
  std::memset(buffer, CANARY_BYTE, sizeof(buffer));
  scripts_.Format_Parameters(script_, buffer, -1);
  EXPECT_EQ(std::string(buffer, sizeof(buffer)), std::string(sizeof(buffer), CANARY_BYTE));
}

}  // namespace
}  // namespace script_fixture
