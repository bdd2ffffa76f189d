// stillmark-host --check-addresses against a server executable made in the
// test: every row of the build's section bound or refused as the plug-in's
// resolver decides (its bytes at the address, one scan match, code sections
// only, the code range, the form), the build taken from the executable's
// build signature unless --build names another; without an executable, the
// form alone; the exit status 0, 1 or 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/address_book.h"
#include "tests/support/cli_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/tool/pe_file_builder.h"
#include "tools/stillmark-host/cli/check_addresses_command.h"

namespace {

using pe_file_builder::Hex_Bytes;
using stillmark_host::cli::CheckAddressesRequest;

const std::string FUNCTION = "55 8B EC 83 EC 10 53 56 57 8B 7D 08";
// Ten fixed bytes, enough for the form check, so a scan for them is refused for its two matches
// and not for its length.
const std::string TWICE = "8B FF 55 8B EC 51 53 8B 5D 08";
// Placed in .data alone. A scan that finds these bytes has read a section that holds no code.
const std::string DATA_ONLY = "A1 B2 C3 D4 E5 F6 07 18 29 3A";

// .text at 0x401000: a function at 0x401010, one pattern twice, a function at
// 0x401304 behind the end of the one before it; .data at 0x403000 holding
// the first function's bytes again and bytes found nowhere in code; .probe
// at 0x78C000 with build 0's build signature at its probe (when asked).
std::string Server_Exe(bool build_signature = true) {
  using pe_file_builder::Code_Block;
  // Section addresses are relative to the image base 0x400000 and block offsets to the section:
  // 0x400000 + 0x1000 + 0x10 gives 0x401010. The last piece starts at 0x401300 with the C3 and
  // three CC bytes that end the function before it, so the 6A that begins the next one lies at
  // 0x401304.
  std::vector<pe_file_builder::Section> sections = {
      {".text", 0x1000,
       Code_Block(0x2000, {{0x10, Hex_Bytes(FUNCTION)},
                           {0x100, Hex_Bytes(TWICE)},
                           {0x200, Hex_Bytes(TWICE)},
                           {0x300, Hex_Bytes("C3 CC CC CC 6A FF 68 10 20 40 00 64 A1 00 00")}})},
      {".data", 0x3000, Hex_Bytes(FUNCTION) + Hex_Bytes(DATA_ONLY), pe_file_builder::DATA},
  };
  if (build_signature) {
    std::string probe(0x1000, '\xCC');
    // The probe's address is absolute, so the section's own start, 0x400000 + 0x38C000 = 0x78C000,
    // is taken off to get the offset in the string. As many bytes are replaced as are written,
    // which keeps the section at 0x1000 bytes. A probe address outside this page would need the
    // section moved with it.
    probe.replace(HOST_BUILD_PROBES[0].address - 0x78C000, sizeof(HostBuildSignature),
                  reinterpret_cast<const char*>(HostBuildSignature), sizeof(HostBuildSignature));
    sections.push_back({".probe", 0x38C000, probe});
  }
  return pe_file_builder::Pe_File(0x400000, sections);
}

const std::string ROWS =
    "; rows of every kind\n"                                               // 1
    "[build 0]\n"                                                          // 2
    "Host_Console_Input = 0x401010 55 8B EC 83 EC 10 53 56\n"              // 3
    "Read_Player_Score = 0x401010 55 8B EC 83 EC 10 53 57\n"               // 4
    "Read_Player_Team = scan C3 CC CC CC 6A FF 68 ?? ?? ?? 00 64 A1 +4\n"  // 5
    "Get_Game_Data = scan " +
    TWICE +
    "\n"  // 6
    "Team_Base_Of = scan " +
    DATA_ONLY +
    "\n"                                                       // 7
    "Find_Base_Building = 0x403000 55 8B EC 83 EC 10 53 56\n"  // 8
    "Load_Host_Ini = 0x300000 55 8B EC 83 EC 10 53 56\n"       // 9
    "Release_Host_Ini = 0x401010 55 8B EC ?? ?? ?? ?? ??\n"    // 10
    "Host_Alloc = 0x401010 55 8B EC 83 EC 10 53 56\n"          // 11
    "Get_Ini_Intt = 0x401010 55 8B EC 83 EC 10 53 56\n"        // 12
    "Get_Ini_Bool = scan " +
    FUNCTION +
    "\r\n"                             // 13
    "[build 1]\n"                      // 14
    "Get_Ini_String = 0x401010 00\n";  // 15

struct RowCase {
  // Line in the INI text, counted from 1 with the comment and section lines included.
  int line;
  const char* name;
  const char* words;  // of the row's verdict
};

const RowCase BUILD_0_ROWS[] = {
    {3, "Host_Console_Input", "bound at 0x401010"},
    {4, "Read_Player_Score", "does not begin with the bytes"},
    {5, "Read_Player_Team", "bound at 0x401304"},
    {6, "Get_Game_Data", "more than once (0x401100, 0x401200)"},
    {7, "Team_Base_Of", "nowhere"},
    {8, "Find_Base_Building", "executable"},
    {9, "Load_Host_Ini", "outside the host's code range"},
    {10, "Release_Host_Ini", "fewer than 8"},
    {11, "Host_Alloc", "memory operation"},
    {12, "Get_Ini_Intt", "Get_Ini_Int"},
    // The data section's copy of the bytes is never scanned.
    {13, "Get_Ini_Bool", "bound at 0x401010"},
};

// One run of the command: its exit status, its standard output split into lines, and its error
// text whole.
struct Checked {
  int status;
  std::vector<std::string> lines;
  std::string err;
};

Checked Check(const CheckAddressesRequest& request) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = stillmark_host::cli::Run_Check_Addresses(request, out, err);
  Checked run{status, {}, cli_fixture::Contents(err)};
  const std::string text = cli_fixture::Contents(out);
  // Each newline closes one entry and the next search starts just behind it. The newline that ends
  // the report adds no empty entry, so lines.back() is the summary.
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    run.lines.push_back(text.substr(start, end - start));
  }
  return run;
}

// The line printed for a row of the file, or "" for none.
std::string Row_Line(const Checked& run, int line) {
  const std::string prefix = "stillmark_addresses.ini:" + std::to_string(line) + ": ";
  for (const std::string& printed : run.lines) {
    // A search backwards from position 0 can match at the start alone, so this asks whether the
    // line begins with the prefix.
    if (printed.rfind(prefix, 0) == 0) return printed;
  }
  return "";
}

class CheckAddresses : public testing::Test {
 protected:
  void SetUp() override {
    scratch_fixture::Write_Binary("stillmark_addresses.ini", ROWS);
    scratch_fixture::Write_Binary("server.exe", Server_Exe());
  }
  // Built with the fixture, before SetUp writes the files, and destroyed after the test body, so
  // it lasts through every run of the command.
  scratch_fixture::ScratchDirectory scratch_;
};

TEST_F(CheckAddresses, EveryRowOfTheBuildsSectionAsThePluginDecides) {
  // A build of -1 means none was named, so the section is chosen by the executable's signature.
  const Checked run = Check({"stillmark_addresses.ini", "server.exe", -1});
  EXPECT_EQ(run.status, 1) << run.err;
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.front(),
            "stillmark_addresses.ini: [build 0] against server.exe (its build signature names "
            "that build)");
  for (const RowCase& c : BUILD_0_ROWS) {
    const std::string line = Row_Line(run, c.line);
    // The first colon and space follow the line number, so equal positions mean the name comes
    // directly after it. For a row with no verdict both searches give npos and this passes; the
    // check of the words below then fails on the empty line.
    EXPECT_EQ(line.find(std::string(": ") + c.name + ": "), line.find(": ")) << line;
    EXPECT_NE(line.find(c.words), std::string::npos) << c.line << ": " << line;
  }
  // The other build's row is not this server's.
  EXPECT_EQ(Row_Line(run, 15), "");
  EXPECT_EQ(run.lines.back(), "stillmark_addresses.ini: [build 0]: 3 bound, 8 left out");
}

TEST_F(CheckAddresses, EveryRowBoundIsStatusZero) {
  // The section name is written with a capital here and must still be found. The scan starts
  // inside the last piece of code: 64 lies at 0x401300 + 0xB, the wildcard covers 0x40130F, and
  // the five CC bytes after it are the block's filler, so the match depends on that filler.
  scratch_fixture::Write_Binary("good.ini",
                                "[Build 0]\n"
                                "Host_Console_Input = 0x401010 " +
                                    FUNCTION +
                                    "\n"
                                    "Get_Game_Data = scan 64 A1 00 00 ?? CC CC CC CC CC\n");
  const Checked run = Check({"good.ini", "server.exe", -1});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.lines.at(1), "good.ini:2: Host_Console_Input: bound at 0x401010");
  EXPECT_EQ(run.lines.at(2), "good.ini:3: Get_Game_Data: bound at 0x40130B");
  EXPECT_EQ(run.lines.at(3), "good.ini: [build 0]: 2 bound, 0 left out");
}

TEST_F(CheckAddresses, TheBuildNamedOrNoneKnown) {
  // --build names another section than the executable's signature does.
  Checked run = Check({"stillmark_addresses.ini", "server.exe", 1});
  EXPECT_EQ(run.lines.front(),
            "stillmark_addresses.ini: [build 1] against server.exe (its build signature names "
            "build 0)");
  EXPECT_NE(Row_Line(run, 15).find("Get_Ini_String: fewer than 8"), std::string::npos);
  EXPECT_EQ(run.status, 1);

  scratch_fixture::Write_Binary("unknown.exe", Server_Exe(false));
  run = Check({"stillmark_addresses.ini", "unknown.exe", -1});
  // Status 2 means no section could be chosen, so no row was judged; status 1 means rows were
  // judged and some refused.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no build signature the plug-in knows; name the build with --build"),
            std::string::npos)
      << run.err;
  // A file without the server's section binds nothing and refuses nothing.
  scratch_fixture::Write_Binary("build4.ini", "[build 4]\nGet_Game_Data = scan " + TWICE + "\n");
  run = Check({"build4.ini", "server.exe", -1});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines.at(1),
            "build4.ini: no [build 0] section: the book's rows stand on this server");
  EXPECT_EQ(run.lines.at(2), "build4.ini: [build 0]: 0 bound, 0 left out");

  // Naming the build is enough for an executable without a signature: the rows are resolved
  // against its code as before. The status is 1 because the section still holds rows that are
  // refused.
  run = Check({"stillmark_addresses.ini", "unknown.exe", 0});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.lines.front().find("no build signature"), std::string::npos);
  EXPECT_NE(Row_Line(run, 3).find("bound at 0x401010"), std::string::npos);
}

TEST_F(CheckAddresses, WithoutAnExecutableTheFormOfEveryRow) {
  // An empty executable name asks for the form check, and with no build named it covers the
  // sections of both builds.
  const Checked run = Check({"stillmark_addresses.ini", "", -1});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Row_Line(run, 3),
            "stillmark_addresses.ini:3: Host_Console_Input: sound: 8 bytes at "
            "0x401010");
  // The 13 counts every position of the pattern, its three wildcards included.
  EXPECT_EQ(Row_Line(run, 5),
            "stillmark_addresses.ini:5: Read_Player_Team: sound: a scan for 13 bytes, +4");
  // Resolving is the executable's part: these are sound in form.
  for (int line : {4, 6, 7, 8, 9}) {
    EXPECT_NE(Row_Line(run, line).find(": sound: "), std::string::npos) << Row_Line(run, line);
  }
  EXPECT_NE(Row_Line(run, 10).find("fewer than 8"), std::string::npos);
  EXPECT_NE(Row_Line(run, 11).find("memory operation"), std::string::npos);
  EXPECT_NE(Row_Line(run, 12).find("Get_Ini_Intt: no such binding; did you mean Get_Ini_Int?"),
            std::string::npos)
      << Row_Line(run, 12);
  EXPECT_NE(Row_Line(run, 15).find("Get_Ini_String: fewer than 8"), std::string::npos);
  EXPECT_EQ(run.lines.back(),
            "stillmark_addresses.ini: 12 rows, 4 refused by form (give --host-exe to resolve "
            "them)");

  // One build's section alone; a section of no known build is named.
  scratch_fixture::Write_Binary("other.ini", "[build 7]\nGet_Game_Data = 0x401010 00\n" + ROWS);
  const Checked only = Check({"other.ini", "", 1});
  // One verdict and the summary: with a build named, neither build 0's rows nor the unknown
  // section is reported.
  EXPECT_EQ(only.lines.size(), 2u);
  EXPECT_NE(only.lines.at(0).find("other.ini:17: Get_Ini_String: fewer than 8"), std::string::npos);
  const Checked every = Check({"other.ini", "", -1});
  EXPECT_NE(every.lines.at(0).find("other.ini:1: a section of no host build the plug-in knows"),
            std::string::npos);
}

TEST_F(CheckAddresses, AFileThatCannotBeReadIsStatusTwo) {
  Checked run = Check({"missing.ini", "", -1});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("missing.ini: cannot read the file"), std::string::npos);
  run = Check({"stillmark_addresses.ini", "missing.exe", -1});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--host-exe missing.exe: cannot read the file"), std::string::npos);
  // The INI text under an executable's name: the file can be read, so the refusal must come from
  // its contents.
  scratch_fixture::Write_Binary("not.exe", ROWS);
  run = Check({"stillmark_addresses.ini", "not.exe", -1});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("not a Windows program"), std::string::npos) << run.err;
}

TEST(CheckAddressesOptions, TakeOnlyTheExecutableAndTheBuild) {
  stillmark_host::cli::CliOptions options;
  std::string error;
  // Both spellings of an option's value are used, after an equals sign and as the next argument.
  ASSERT_TRUE(cli_fixture::Parse(
      {"--check-addresses", "a.ini", "--host-exe=C:\\server\\server.exe", "--build", "4"}, options,
      error))
      << error;
  EXPECT_EQ(options.check_addresses, "a.ini");
  EXPECT_EQ(options.host_exe, "C:\\server\\server.exe");
  EXPECT_EQ(options.build_name, "4");
  // In turn: a build that is no number, a further file argument, a second check command, an option
  // of the host's layout, --host-exe without --check-addresses, and a missing file name.
  const std::vector<std::vector<const char*>> bad = {
      {"--check-addresses", "a.ini", "--build", "none"},
      {"--check-addresses", "a.ini", "demo.toml"},
      {"--check-addresses", "a.ini", "--check-ini", "b.ini"},
      {"--check-addresses", "a.ini", "--host-layout", "moved"},
      {"--host-exe", "server.exe", "demo.toml"},
      {"--check-addresses"},
  };
  for (const auto& args : bad) {
    // Fresh for each case, so nothing an earlier parse stored can decide the next one.
    stillmark_host::cli::CliOptions rejected;
    EXPECT_FALSE(cli_fixture::Parse(args, rejected, error)) << args.back();
  }
}

}  // namespace
