// The address file's form, line by line: each refusal the parser gives, the
// freedoms of the format (CR LF and LF, comments with ; and #, blanks, the
// case of hex digits and of "build"), the bytes' limits at their edges, the
// offset in both bases, sections of other builds, a binding given twice, and
// the refusal's words (the nearest binding for a misspelt name).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/address_file.h"

namespace {

using address_file::LineKind;
using address_file::LineResult;
using address_file::Parser;
using address_file::Refusal;
using address_file::RowForm;
using address_file::RowPlace;

// Every line of a text through one parser, as the plug-in's reader hands them over.
std::vector<LineResult> Parse_All(Parser& parser, std::string_view text) {
  std::vector<LineResult> results;
  // The callback runs once for each line, so results[i] belongs to line i + 1 of the text, and the
  // indices in the tests below rest on that. The parser comes by reference because callers look at
  // what it kept afterwards.
  address_file::Parse_Text(parser, text.data(), text.size(),
                           [&](const LineResult& result) { results.push_back(result); });
  return results;
}

// A pattern of n bytes, the first `any` of them ??.
std::string Bytes(size_t n, size_t any = 0) {
  std::string text;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) text += ' ';
    text += i < any ? "??" : "5A";
  }
  return text;
}

// One row's value under [build 0]: what the parser makes of it.
struct ValueCase {
  // Printed with a failed check, since the cases share one loop and the line number alone would
  // not tell them apart.
  const char* title;
  std::string row;  // the line after "[build 0]"
  Refusal refusal;
};

std::vector<ValueCase> Value_Cases() {
  // Eight fixed bytes are the fewest a pattern may have. Rows that are refused for another reason
  // carry them too, so that a short pattern cannot be what refuses them.
  const std::string eight = Bytes(8);
  return {
      {"address row", "Get_Game_Data = 0x477CA0 " + eight, Refusal::NONE},
      {"scan row", "Get_Game_Data = scan " + eight, Refusal::NONE},
      {"blanks free", "  Get_Game_Data\t=   scan\t" + eight + "   +  4  ", Refusal::NONE},
      {"no blanks at =", "Get_Game_Data=scan " + eight, Refusal::NONE},
      {"name in another case", "get_game_data = scan " + eight, Refusal::NONE},
      {"SCAN in capitals", "Get_Game_Data = SCAN " + eight, Refusal::NONE},
      {"lower-case hex", "Get_Game_Data = 0x477ca0 8b ec 5a 5a 5a 5a 5a 5a", Refusal::NONE},
      {"0X prefix", "Get_Game_Data = 0X477CA0 " + eight, Refusal::NONE},
      {"64 bytes", "Get_Game_Data = scan " + Bytes(64, 56), Refusal::NONE},
      {"65 bytes", "Get_Game_Data = scan " + Bytes(65), Refusal::TOO_MANY_BYTES},
      {"8 fixed bytes", "Get_Game_Data = scan " + Bytes(12, 4), Refusal::NONE},
      {"7 fixed bytes", "Get_Game_Data = scan " + Bytes(12, 5), Refusal::TOO_FEW_FIXED_BYTES},
      {"7 bytes", "Get_Game_Data = 0x477CA0 " + Bytes(7), Refusal::TOO_FEW_FIXED_BYTES},
      {"no bytes", "Get_Game_Data = scan", Refusal::UNPARSABLE_VALUE},
      {"empty value", "Get_Game_Data =", Refusal::UNPARSABLE_VALUE},
      {"address without 0x", "Get_Game_Data = 477CA0 " + eight, Refusal::UNPARSABLE_VALUE},
      {"address of 9 digits", "Get_Game_Data = 0x100000000 " + eight, Refusal::UNPARSABLE_VALUE},
      {"one ?", "Get_Game_Data = scan ? " + eight, Refusal::UNPARSABLE_VALUE},
      {"three digits", "Get_Game_Data = scan 5A5 " + eight, Refusal::UNPARSABLE_VALUE},
      {"not hex", "Get_Game_Data = scan 5G " + eight, Refusal::UNPARSABLE_VALUE},
      {"offset on an address row", "Get_Game_Data = 0x477CA0 " + eight + " +4",
       Refusal::UNPARSABLE_VALUE},
      {"offset without a number", "Get_Game_Data = scan " + eight + " +",
       Refusal::UNPARSABLE_VALUE},
      {"more after the offset", "Get_Game_Data = scan " + eight + " +4 5A",
       Refusal::UNPARSABLE_VALUE},
      {"offset too large", "Get_Game_Data = scan " + eight + " +4294967296",
       Refusal::UNPARSABLE_VALUE},
      {"comment after the value", "Get_Game_Data = scan " + eight + " ; here",
       Refusal::UNPARSABLE_VALUE},
      {"misspelt name", "Get_Game_Date = scan " + eight, Refusal::UNKNOWN_NAME},
      {"memory operation", "Host_Alloc = 0x672B70 " + eight, Refusal::MEMORY_OPERATION},
      {"memory operation, any case", "host_free_array = scan " + eight, Refusal::MEMORY_OPERATION},
      {"no =", "Get_Game_Data scan " + eight, Refusal::NOT_A_ROW},
  };
}

TEST(AddressFileParser, EachValueAsItsFormSays) {
  for (const ValueCase& value_case : Value_Cases()) {
    // A parser remembers which bindings it has seen, and nearly all cases name Get_Game_Data. With
    // one parser for all of them, the later ones would be refused as GIVEN_TWICE.
    Parser parser(0);
    const std::vector<LineResult> lines = Parse_All(parser, "[build 0]\n" + value_case.row);
    // This must stop the test, because lines[1] is read next.
    ASSERT_EQ(lines.size(), 2u) << value_case.title;
    const LineResult& row = lines[1];
    // A refused line is still of kind ROW, even the one without "=". What is wrong with it shows
    // only in row.refusal.
    EXPECT_EQ(row.kind, LineKind::ROW) << value_case.title;
    EXPECT_TRUE(row.in_kept_section) << value_case.title;
    EXPECT_EQ(row.row.line, 2u) << value_case.title;
    EXPECT_EQ(row.row.refusal, value_case.refusal) << value_case.title;
    // Only a sound row is kept for resolving.
    EXPECT_EQ(parser.Kept().count, value_case.refusal == Refusal::NONE ? 1u : 0u)
        << value_case.title;
  }
}

// The values are read back from the section the parser kept, not from the results of the lines, so
// this also shows that kept rows stand in the order of the file.
TEST(AddressFileParser, RowValuesAreReadExactly) {
  Parser parser(1);
  Parse_All(parser,
            "[build 1]\n"
            "Team_Base_Of = 0x4a59C0 55 8b EC ?? 83 ec 10 53 56\n"
            "Find_Base_Building = scan 55 8B EC 83 EC 10 53 56 57 +16\n"
            "Get_Ini_Int = scan 55 8B EC 83 EC 10 53 56 57 + 0x1F\n");
  const address_file::Section& kept = parser.Kept();
  ASSERT_EQ(kept.count, 3u);
  EXPECT_EQ(kept.build, 1);
  const address_file::Row& address_row = kept.rows[0];
  // A row holds its binding as an index into BINDING_NAMES. The std::string makes this a
  // comparison of text and not of pointers.
  EXPECT_EQ(address_file::BINDING_NAMES[address_row.binding], std::string("Team_Base_Of"));
  EXPECT_EQ(address_row.form, RowForm::ADDRESS);
  EXPECT_EQ(address_row.address, 0x4A59C0u);
  ASSERT_EQ(address_row.pattern.length, 9u);
  EXPECT_EQ(address_row.pattern.bytes[1], 0x8B);
  EXPECT_EQ(address_row.pattern.bytes[2], 0xEC);
  EXPECT_TRUE(address_row.pattern.Is_Any(3));
  EXPECT_FALSE(address_row.pattern.Is_Any(4));
  EXPECT_EQ(address_row.pattern.Fixed_Count(), 8u);
  EXPECT_EQ(kept.rows[1].form, RowForm::SCAN);
  // Without 0x the offset is decimal, so +16 is 16 and not 0x16. The next row's "+ 0x1F" is 31,
  // with a blank allowed after the plus sign.
  EXPECT_EQ(kept.rows[1].offset, 16u);
  EXPECT_EQ(kept.rows[2].offset, 0x1Fu);
  EXPECT_EQ(kept.rows[2].line, 4u);
}

TEST(AddressFileParser, LineEndingsCommentsAndBlanks) {
  const std::string row = "Get_Game_Data = scan " + Bytes(8);
  const char* const endings[] = {"\n", "\r\n"};
  for (const char* ending : endings) {
    // Each kind of line ending needs its own parser, or the second round's row would count as the
    // binding given twice.
    Parser parser(4);
    // Six lines: two comments, an empty one, one of blanks, the header and the row. With CR LF the
    // empty line holds just a CR, which must not make it a row.
    const std::string text = std::string("; a comment") + ending + "# another" + ending + ending +
                             "   " + ending + "\t[ BUILD  4 ]  " + ending + row + ending;
    const std::vector<LineResult> lines = Parse_All(parser, text);
    // The text ends with a line ending, and nothing after it is counted as a seventh line.
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].kind, LineKind::NOTHING) << i;
    EXPECT_EQ(lines[4].kind, LineKind::SECTION);
    EXPECT_EQ(lines[4].build, 4);
    EXPECT_EQ(lines[5].row.refusal, Refusal::NONE);
    EXPECT_EQ(lines[5].row.line, 6u);
    EXPECT_EQ(parser.Kept().count, 1u);
  }
}

TEST(AddressFileParser, SectionsOfOtherBuildsAndOtherHeaders) {
  const std::string row = "Get_Game_Data = scan " + Bytes(8);
  Parser parser(0);
  const std::vector<LineResult> lines =
      Parse_All(parser, row + "\n[build 2]\n" + row + "\n[Build 1]\n" + row + "\n[general]\n" +
                            row + "\n[build 0] x\n[build 0]\n" + row + "\n");
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0].row.refusal, Refusal::OUTSIDE_SECTION);
  EXPECT_EQ(lines[0].place, RowPlace::BEFORE_ANY_SECTION);
  // Build 2 has a number but its section is ignored, while build 1 below is a proper SECTION that
  // this parser does not keep. Rows under either are out of the kept section, but their results
  // tell the two apart.
  EXPECT_EQ(lines[1].kind, LineKind::IGNORED_SECTION);
  EXPECT_EQ(lines[1].build, 2);
  EXPECT_EQ(lines[2].place, RowPlace::IGNORED_SECTION);
  EXPECT_FALSE(lines[2].in_kept_section);
  EXPECT_EQ(lines[3].kind, LineKind::SECTION);
  EXPECT_EQ(lines[3].build, 1);
  EXPECT_EQ(lines[4].build, 1);
  EXPECT_FALSE(lines[4].in_kept_section);
  EXPECT_EQ(lines[5].kind, LineKind::IGNORED_SECTION);
  // A header that names no build gives -1, so it cannot be mistaken for build 0.
  EXPECT_EQ(lines[5].build, -1);
  // Something after the header's ']' makes it no header: a line that is no row.
  EXPECT_EQ(lines[7].kind, LineKind::ROW);
  EXPECT_EQ(lines[7].row.refusal, Refusal::NOT_A_ROW);
  EXPECT_TRUE(lines[9].in_kept_section);
  ASSERT_EQ(parser.Kept().count, 1u);
  EXPECT_EQ(parser.Kept().rows[0].line, 10u);
}

TEST(AddressFileParser, TheFirstRowOfABindingCounts) {
  const std::string row = "Read_Player_Team = scan " + Bytes(8);
  Parser parser(0);
  const std::vector<LineResult> lines =
      Parse_All(parser, "[build 0]\nRead_Player_Team = 0x1\n" + row + "\n[build 1]\n" + row +
                            "\n[build 0]\nREAD_PLAYER_TEAM = scan " + Bytes(9) + "\n");
  ASSERT_EQ(lines.size(), 7u);
  // The first row is unparsable and still the binding's one: later rows do not replace it.
  EXPECT_EQ(lines[1].row.refusal, Refusal::UNPARSABLE_VALUE);
  EXPECT_EQ(lines[2].row.refusal, Refusal::GIVEN_TWICE);
  EXPECT_EQ(lines[2].row.first_line, 2u);
  EXPECT_EQ(lines[4].row.refusal, Refusal::NONE) << "another build's section is its own";
  EXPECT_EQ(lines[6].row.refusal, Refusal::GIVEN_TWICE);
  EXPECT_EQ(lines[6].row.first_line, 2u);
  EXPECT_EQ(parser.Kept().count, 0u);
}

TEST(AddressFileParser, LineLengthBound) {
  Parser parser(0);
  std::string longest = "Get_Game_Data = scan " + Bytes(8);
  // Blanks after a value are free, so padding the 44 characters of the row changes nothing but its
  // length. LINE_CAPACITY must not be below 44, or this unsigned subtraction would wrap round.
  longest.append(address_file::LINE_CAPACITY - longest.size(), ' ');
  ASSERT_EQ(longest.size(), address_file::LINE_CAPACITY);
  // The parser keeps its section between calls, so the single lines handed to it below fall under
  // this header. Their numbers come from the caller.
  Parse_All(parser, "[build 0]\n");
  EXPECT_EQ(parser.Parse_Line(longest.data(), longest.size(), 2).row.refusal, Refusal::NONE);
  const std::string longer = longest + " ";
  const LineResult refused = parser.Parse_Line(longer.data(), longer.size(), 3);
  EXPECT_EQ(refused.row.refusal, Refusal::LINE_TOO_LONG);
  EXPECT_TRUE(refused.in_kept_section);
  // Takes a line number and no text, so a line can be refused for its length without being handed
  // over.
  EXPECT_EQ(parser.Line_Too_Long(4).row.line, 4u);
}

// A whole text split as the plug-in's reader splits a file: the longest line
// with its CR is whole, one byte more is too long however it comes; a last
// line without LF counts.
TEST(AddressFileParser, TextSplitAsTheReaderSplitsIt) {
  std::string longest = "Get_Game_Data = scan " + Bytes(8);
  longest.append(address_file::LINE_CAPACITY - longest.size(), ' ');
  Parser parser(0);
  const std::vector<LineResult> lines =
      Parse_All(parser, "[build 0]\r\n" + longest + "\r\n" + longest + " \r\n" + longest + "  \n" +
                            "Get_Ini_Int = scan " + Bytes(8));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1].row.refusal, Refusal::NONE);
  EXPECT_EQ(lines[2].row.refusal, Refusal::LINE_TOO_LONG);
  EXPECT_EQ(lines[3].row.refusal, Refusal::LINE_TOO_LONG);
  EXPECT_EQ(lines[4].row.refusal, Refusal::NONE);
  EXPECT_EQ(lines[4].row.line, 5u);
}

TEST(AddressFileParser, NearestBindingOfAMisspeltName) {
  struct NameCase {
    const char* written;
    const char* nearest;
  };
  // The slips are a lost letter, two letters swapped, a wrong letter, lost underscores, a lost
  // word and a name cut short. Get_Ini_Str is three single-letter edits from Get_Ini_String and
  // also from Get_Ini_Int, so it depends on how near names are ranked.
  const NameCase cases[] = {
      {"Host_Consol_Input", "Host_Console_Input"},
      {"host_console_inptu", "Host_Console_Input"},
      {"Get_Ini_Boll", "Get_Ini_Bool"},
      {"ReadPlayerScore", "Read_Player_Score"},
      {"Load_Ini", "Load_Host_Ini"},
      {"Get_Ini_Str", "Get_Ini_String"},
  };
  for (const NameCase& name_case : cases) {
    const std::string_view written = name_case.written;
    const uint8_t nearest = address_file::Nearest_Binding(written.data(), written.size());
    // NO_BINDING is not an index into BINDING_NAMES, so the test must stop here before the name is
    // looked up.
    ASSERT_NE(nearest, address_file::NO_BINDING) << written;
    EXPECT_EQ(address_file::BINDING_NAMES[nearest], std::string(name_case.nearest)) << written;
  }
  EXPECT_EQ(address_file::Nearest_Binding("", 0), address_file::NO_BINDING);
  // A very long name is compared by its first part and still gets a suggestion.
  const std::string long_name = std::string("Get_Game_Data") + std::string(200, 'x');
  // Only that there is a suggestion is checked, not which one.
  EXPECT_NE(address_file::Nearest_Binding(long_name.data(), long_name.size()),
            address_file::NO_BINDING);
}

TEST(AddressFileParser, RefusalWords) {
  Parser parser(0);
  const std::vector<LineResult> lines =
      Parse_All(parser, "[build 0]\nGet_Gamedata = scan " + Bytes(8) + "\n" + std::string(60, 'N') +
                            " = 1\n");
  char why[200];
  // The suggestion is made from the row alone, so the row must still carry the name as it was
  // written, which Shown_Name gives back below.
  address_file::Describe_Refusal(lines[1].row, why, sizeof(why));
  EXPECT_STREQ(why, "no such binding; did you mean Get_Game_Data?");
  EXPECT_STREQ(address_file::Shown_Name(lines[1].row), "Get_Gamedata");
  // A long name as written is cut for the line that names it.
  EXPECT_EQ(std::string(address_file::Shown_Name(lines[2].row)),
            std::string(address_file::NAME_SHOWN, 'N'));
  // Every refusal has words, and a small buffer is still terminated.
  for (int refusal = 0; refusal <= static_cast<int>(Refusal::SEVERAL_MATCHES); ++refusal) {
    // Nothing but the refusal is set, so the words must also come out for a row that was never
    // parsed. The loop ends at SEVERAL_MATCHES, and a refusal added after that one would go
    // untested.
    address_file::Row row;
    row.refusal = static_cast<Refusal>(refusal);
    // Room for seven characters and the terminator, so longer words have to be cut.
    char small[8];
    address_file::Describe_Refusal(row, small, sizeof(small));
    EXPECT_LT(std::string_view(small).size(), sizeof(small));
    address_file::Describe_Refusal(row, why, sizeof(why));
    // The bare word "refused" counts as having no words of its own, so a refusal described by just
    // that fails here.
    EXPECT_STRNE(why, "refused") << refusal;
  }
}

}  // namespace
