// The address file's rows against a made-up host code: an address row binds
// only where the code there begins with its bytes, inside executable code of
// the code range; a scan row only on exactly one match in that code, with
// its offset; regions that touch are one run of code (bytes may straddle
// them), a gap or a data region is no code; the range's end is reached but
// not passed; an unreadable page leaves the row (every scan row) out; and
// every scan row of a section shares one pass over the code.
#include "host/address_resolver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/address_file.h"
#include "tests/support/fake_code_view.h"

namespace {

using address_file::Refusal;
using fake_code_view::FakeCodeView;

// The code a row looks for: eight bytes, none of them int3.
const std::vector<uint8_t> CODE = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
constexpr const char* CODE_TEXT = "10 32 54 76 98 BA DC FE";

// The rows of a [build 0] section resolved against the view, by line.
std::map<uint32_t, address_file::Row> Resolve(const std::string& rows, const FakeCodeView& view) {
  address_file::Parser parser(0);
  const std::string text = "[build 0]\n" + rows;
  address_file::Parse_Text(
      parser, text.data(), text.size(), [&](const address_file::LineResult& result) {
        EXPECT_EQ(result.row.refusal, Refusal::NONE) << "line " << result.row.line << " of\n"
                                                     << text;
      });
  address_file::Resolve_Section(parser.Kept(), view);
  std::map<uint32_t, address_file::Row> by_line;
  for (size_t i = 0; i < parser.Kept().count; ++i) {
    by_line[parser.Kept().rows[i].line] = parser.Kept().rows[i];
  }
  return by_line;
}

// Regions: one code region 0x401000-0x500000, a data gap, code 0x510000-0x800000.
FakeCodeView Two_Code_Regions() {
  FakeCodeView view;
  view.Add_Region(0x401000, 0x500000);
  view.Add_Region(0x510000, 0x800000);
  return view;
}

struct ResolveCase {
  const char* title;
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> code;  // bytes the host holds
  std::string value;                                            // the row's value
  Refusal refusal;
  uint32_t bound;       // where it binds, without a refusal; the first match, for several
  uint32_t second = 0;  // the second match, for several
};

std::vector<ResolveCase> Resolve_Cases() {
  const std::string code = CODE_TEXT;
  std::vector<uint8_t> wrong = CODE;
  wrong[7] = 0xFF;
  std::vector<uint8_t> long_code = CODE;
  long_code.insert(long_code.end(), CODE.begin(), CODE.end());
  return {
      {"address: the bytes are there",
       {{0x4287E0, CODE}},
       "0x4287E0 " + code,
       Refusal::NONE,
       0x4287E0},
      {"address: ?? takes any byte",
       {{0x4287E0, wrong}},
       "0x4287E0 " + code.substr(0, 21) + " ?? CC",
       Refusal::NONE,
       0x4287E0},
      {"address: one byte differs",
       {{0x4287E0, wrong}},
       "0x4287E0 " + code,
       Refusal::BYTES_DIFFER,
       0},
      {"address: below the code range", {}, "0x400FF8 " + code, Refusal::OUTSIDE_CODE_RANGE, 0},
      {"address: bytes past the range's end",
       {{0x7FFFF8, CODE}},
       "0x7FFFF9 " + code,
       Refusal::OUTSIDE_CODE_RANGE,
       0},
      {"address: the bytes end at the range's end",
       {{0x7FFFF8, CODE}},
       "0x7FFFF8 " + code,
       Refusal::NONE,
       0x7FFFF8},
      {"address: the top of the address space",
       {},
       "0xFFFFFFFC " + code,
       Refusal::OUTSIDE_CODE_RANGE,
       0},
      {"address: in the data gap",
       {{0x504000, CODE}},
       "0x504000 " + code,
       Refusal::NOT_EXECUTABLE,
       0},
      {"address: bytes run into the gap",
       {{0x4FFFFC, CODE}},
       "0x4FFFFC " + code,
       Refusal::NOT_EXECUTABLE,
       0},
      {"scan: one match", {{0x4A6E10, CODE}}, "scan " + code, Refusal::NONE, 0x4A6E10},
      {"scan: decimal offset",
       {{0x4A6E10, CODE}},
       "scan " + code + " +16",
       Refusal::NONE,
       0x4A6E20},
      {"scan: hex offset", {{0x4A6E10, CODE}}, "scan " + code + " +0x10", Refusal::NONE, 0x4A6E20},
      {"scan: ?? before the first fixed byte",
       {{0x4A6E10, CODE}},
       "scan ?? ?? " + code.substr(6) + " CC CC",
       Refusal::NONE,
       0x4A6E10},
      {"scan: nowhere", {}, "scan " + code, Refusal::NO_MATCH, 0},
      {"scan: twice",
       {{0x4A6E10, CODE}, {0x5B4A20, CODE}},
       "scan " + code,
       Refusal::SEVERAL_MATCHES,
       0x4A6E10,
       0x5B4A20},
      {"scan: twice, the second inside the first",
       {{0x4A6E10, long_code}},
       "scan " + code + " ?? ?? ?? ??",
       Refusal::SEVERAL_MATCHES,
       0x4A6E10,
       0x4A6E18},
      {"scan: only in the data gap", {{0x504000, CODE}}, "scan " + code, Refusal::NO_MATCH, 0},
      {"scan: once in code, once in data",
       {{0x504000, CODE}, {0x520000, CODE}},
       "scan " + code,
       Refusal::NONE,
       0x520000},
      {"scan: straddling the gap", {{0x4FFFFC, CODE}}, "scan " + code, Refusal::NO_MATCH, 0},
      {"scan: touching the range's end",
       {{0x7FFFF8, CODE}},
       "scan " + code,
       Refusal::NONE,
       0x7FFFF8},
      {"scan: offset past the range's end",
       {{0x7FFFF8, CODE}},
       "scan " + code + " +8",
       Refusal::OUTSIDE_CODE_RANGE,
       0},
      {"scan: offset to the range's last byte",
       {{0x7FFFF8, CODE}},
       "scan " + code + " +7",
       Refusal::NONE,
       0x7FFFFF},
      {"scan: offset into the gap",
       {{0x4FFFF0, CODE}},
       "scan " + code + " +0x10",
       Refusal::NOT_EXECUTABLE,
       0},
      {"scan: offset of 4 GB less one",
       {{0x4A6E10, CODE}},
       "scan " + code + " +0xFFFFFFFF",
       Refusal::OUTSIDE_CODE_RANGE,
       0},
  };
}

TEST(AddressResolver, EachRowAsTheCodeSays) {
  for (const ResolveCase& resolve_case : Resolve_Cases()) {
    FakeCodeView view = Two_Code_Regions();
    for (const auto& [address, bytes] : resolve_case.code) view.Put(address, bytes);
    const auto rows = Resolve("Team_Base_Of = " + resolve_case.value + "\n", view);
    ASSERT_EQ(rows.count(2), 1u) << resolve_case.title;
    const address_file::Row& row = rows.at(2);
    EXPECT_EQ(row.refusal, resolve_case.refusal) << resolve_case.title;
    if (resolve_case.refusal == Refusal::NONE) {
      EXPECT_EQ(row.bound_address, resolve_case.bound) << resolve_case.title;
    }
    if (resolve_case.refusal == Refusal::SEVERAL_MATCHES) {
      EXPECT_EQ(row.matches[0], resolve_case.bound) << resolve_case.title;
      EXPECT_EQ(row.matches[1], resolve_case.second) << resolve_case.title;
    }
  }
}

// Regions that touch are one run of code: bytes across the seam are found,
// and an address row's bytes may cross it.
TEST(AddressResolver, RegionsThatTouchAreOneRun) {
  FakeCodeView view;
  view.Add_Region(0x401000, 0x480000);
  view.Add_Region(0x480000, 0x481000);
  view.Add_Region(0x481000, 0x800000);
  view.Put(0x47FFFC, CODE);
  view.Put(0x480FFA, CODE);
  const auto rows = Resolve(std::string("Team_Base_Of = scan 10 32 54 76 98 BA DC FE\n") +
                                "Get_Game_Data = 0x480FFA " + CODE_TEXT + "\n",
                            view);
  EXPECT_EQ(rows.at(2).refusal, Refusal::SEVERAL_MATCHES);
  EXPECT_EQ(rows.at(2).matches[0], 0x47FFFCu);
  EXPECT_EQ(rows.at(2).matches[1], 0x480FFAu);
  EXPECT_EQ(rows.at(3).refusal, Refusal::NONE);
}

// A view whose regions reach beyond the code range is cut to it: code below
// its start or at its end is never read.
TEST(AddressResolver, RegionsAreCutToTheCodeRange) {
  FakeCodeView view;
  view.Add_Region(0x300000, 0x900000);
  view.Put(0x401000, CODE);
  const auto rows = Resolve(std::string("Team_Base_Of = scan ") + CODE_TEXT + "\n", view);
  EXPECT_EQ(rows.at(2).refusal, Refusal::NONE);
  EXPECT_EQ(rows.at(2).bound_address, 0x401000u);
  // The fake view refuses any read outside the range: the scan made none.
}

TEST(AddressResolver, AnUnreadablePageLeavesItsRowsOut) {
  FakeCodeView view = Two_Code_Regions();
  view.Put(0x4287E0, CODE);
  view.Put(0x600000, CODE);
  view.Make_Unreadable(0x700000, 0x701000);
  const auto rows =
      Resolve(std::string("Host_Console_Input = 0x4287E0 ") + CODE_TEXT + "\n" +
                  "Get_Game_Data = 0x700010 " + CODE_TEXT + "\n" + "Team_Base_Of = scan " +
                  CODE_TEXT + "\n" + "Get_Ini_Int = scan 55 8B EC 83 EC 10 53 56\n",
              view);
  EXPECT_EQ(rows.at(2).refusal, Refusal::NONE) << "an address row elsewhere still binds";
  EXPECT_EQ(rows.at(3).refusal, Refusal::UNREADABLE);
  // The one match the scan saw may have a twin on the page it could not read.
  EXPECT_EQ(rows.at(4).refusal, Refusal::UNREADABLE);
  EXPECT_EQ(rows.at(5).refusal, Refusal::UNREADABLE);
}

TEST(AddressResolver, NoCodeAtAll) {
  const FakeCodeView view;
  const auto rows = Resolve(std::string("Team_Base_Of = scan ") + CODE_TEXT + "\n" +
                                "Get_Game_Data = 0x477CA0 " + CODE_TEXT + "\n",
                            view);
  EXPECT_EQ(rows.at(2).refusal, Refusal::NO_MATCH);
  EXPECT_EQ(rows.at(3).refusal, Refusal::NOT_EXECUTABLE);
}

// Eleven scan rows cost one pass over the code: the bytes read are the code
// range and a pattern's length at each window's end, not eleven times that.
TEST(AddressResolver, EveryScanRowInOnePass) {
  FakeCodeView view;
  view.Add_Region(HOST_IMAGE_CODE_START, HOST_IMAGE_END);
  std::string rows;
  for (size_t i = 0; i < 11; ++i) {
    const size_t binding = address_file::MEMORY_OPERATION_COUNT + i + 1;
    std::vector<uint8_t> code = CODE;
    code[0] = static_cast<uint8_t>(i);
    view.Put(static_cast<uint32_t>(0x410000 + i * 0x31000), code);
    char row[120];
    std::snprintf(row, sizeof(row), "%s = scan %02X 32 54 76 98 BA DC FE +%u\n",
                  address_file::BINDING_NAMES[binding], static_cast<unsigned>(i),
                  static_cast<unsigned>(i));
    rows += row;
  }
  const auto resolved = Resolve(rows, view);
  ASSERT_EQ(resolved.size(), 11u);
  for (size_t i = 0; i < 11; ++i) {
    const address_file::Row& row = resolved.at(static_cast<uint32_t>(i + 2));
    EXPECT_EQ(row.refusal, Refusal::NONE) << i;
    EXPECT_EQ(row.bound_address, 0x410000 + i * 0x31000 + i) << i;
  }
  const uint64_t code_bytes = HOST_IMAGE_END - HOST_IMAGE_CODE_START;
  EXPECT_GE(view.Bytes_Read(), code_bytes);
  EXPECT_LT(view.Bytes_Read(), code_bytes + code_bytes / 16);
}

TEST(AddressResolver, OneRowOnItsOwn) {
  FakeCodeView view = Two_Code_Regions();
  view.Put(0x4A6E10, CODE);
  address_file::Parser parser(0);
  parser.Parse_Line("[build 0]", 9, 1);
  const std::string line = std::string("Team_Base_Of = scan ") + CODE_TEXT + " +1";
  address_file::Row row = parser.Parse_Line(line.data(), line.size(), 2).row;
  address_file::Resolve_Row(row, view);
  EXPECT_EQ(row.refusal, Refusal::NONE);
  EXPECT_EQ(row.bound_address, 0x4A6E11u);
}

}  // namespace
