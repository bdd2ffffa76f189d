// The offline checker against the stand-in's moved layout, written out as a
// server executable: its one code section holds the host image as the
// stand-in laid it out, so every row for a moved function binds at the moved
// address, a row at the book's placeholder address meets a real server's code
// there, and a scan for what every moved function begins with is ambiguous;
// the plug-in, in the same layout with the same file, binds each row where
// the checker says it is bound, and nothing where the checker refuses it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/address_book.h"
#include "simhost/contract/binding.h"
#include "simhost/process/host_image.h"
#include "simhost/process/moved_functions.h"
#include "tests/support/cli_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/tool/pe_file_builder.h"
#include "tools/stillmark-host/cli/check_addresses_command.h"

namespace {

using simhost::Binding;

// The host image of the moved layout of a build, as an executable's code.
std::string Moved_Server_Exe(int build) {
  simhost::HostImageLayout layout = simhost::Layout_For_Build(build);
  layout.placeholder_code = simhost::PlaceholderCode::Moved;
  simhost::Lay_Out_Host_Image(layout);
  const char* image = reinterpret_cast<const char*>(simhost::Host_Image_Base());
  return pe_file_builder::Pe_File(HOST_IMAGE_BASE,
                                  {{".text", HOST_IMAGE_CODE_START - HOST_IMAGE_BASE,
                                    std::string(image, HOST_IMAGE_END - HOST_IMAGE_CODE_START)}});
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%X", value);
  return text;
}

// A row for each function the build moves, its address and first bytes or a
// scan for them, in turn.
std::string Rows_For(int build) {
  std::string rows = "[build " + std::to_string(build) + "]\n";
  for (size_t i = 0; i < simhost::MOVED_FUNCTION_COUNT; ++i) {
    const simhost::MovedFunction& moved = simhost::MOVED_FUNCTIONS[i];
    if (!simhost::Moves_In(moved.binding, build)) continue;
    const simhost::MovedCode code = simhost::Moved_Code(i);
    std::string bytes;
    for (uint8_t byte : code.bytes) {
      char text[4];
      std::snprintf(text, sizeof(text), "%02X ", byte);
      bytes += text;
    }
    rows += std::string(simhost::Binding_Name(moved.binding)) + " = " +
            (i % 2 == 0 ? Hex(moved.address) + " " : "scan ") + bytes + "\n";
  }
  return rows;
}

struct Checked {
  int status;
  std::string out;
};

Checked Check(int build) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = stillmark_host::cli::Run_Check_Addresses(
      {"stillmark_addresses.ini", "server.exe", build}, out, err);
  return Checked{status, cli_fixture::Contents(out) + cli_fixture::Contents(err)};
}

class CheckAddressesMovedLayout : public testing::TestWithParam<int> {
 protected:
  scratch_fixture::ScratchDirectory scratch_;
};

TEST_P(CheckAddressesMovedLayout, EveryMovedFunctionIsBoundAtItsMovedAddress) {
  const int build = GetParam();
  scratch_fixture::Write_Binary("server.exe", Moved_Server_Exe(build));
  scratch_fixture::Write_Binary("stillmark_addresses.ini", Rows_For(build));
  const Checked checked = Check(-1);
  EXPECT_EQ(checked.status, 0) << checked.out;
  uint32_t line = 1;
  for (const simhost::MovedFunction& moved : simhost::MOVED_FUNCTIONS) {
    if (!simhost::Moves_In(moved.binding, build)) continue;
    const std::string expected = "stillmark_addresses.ini:" + std::to_string(++line) + ": " +
                                 simhost::Binding_Name(moved.binding) + ": bound at " +
                                 Hex(moved.address) + "\n";
    EXPECT_NE(checked.out.find(expected), std::string::npos) << expected << checked.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, CheckAddressesMovedLayout, testing::Values(0, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Build" + std::to_string(info.param);
                         });

// Two rows that bind, by address and by scan, and three refused.
const std::string MIXED_ROWS =
    "[build 0]\n"
    "Host_Console_Input = 0x4287E0 EB 0A 4D 4F 56 45 44 01\n"
    "Get_Game_Data = scan EB 0A 4D 4F 56 45 44 ?? ?? 90\n"
    "Read_Player_Score = scan 55 8B EC 83 EC 10 53 56\n"
    "Team_Base_Of = 0x4A9680 EB 0A 4D 4F 56 45 44 06\n"
    "Load_Host_Ini = scan 5D C3 CC CC EB 0A 4D 4F 56 45 44 08 +4\n";

TEST(CheckAddressesMovedLayoutRefusals, TheBooksAddressAndAnAmbiguousScan) {
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary("server.exe", Moved_Server_Exe(0));
  scratch_fixture::Write_Binary("stillmark_addresses.ini", MIXED_ROWS);
  const Checked checked = Check(0);
  EXPECT_EQ(checked.status, 1);
  EXPECT_NE(checked.out.find("stillmark_addresses.ini:2: Host_Console_Input: the code at "
                             "0x4287E0 does not begin with the bytes"),
            std::string::npos)
      << checked.out;
  EXPECT_NE(checked.out.find("stillmark_addresses.ini:3: Get_Game_Data: the bytes are found "
                             "more than once (0x419AF0, 0x419BA0)"),
            std::string::npos)
      << checked.out;
  // A real server's prologue at every placeholder address of the book.
  EXPECT_NE(checked.out.find("stillmark_addresses.ini:4: Read_Player_Score: the bytes are found "
                             "more than once (0x4160A0, 0x416150)"),
            std::string::npos)
      << checked.out;
}

TEST(CheckAddressesMovedLayoutAgreement, ThePluginBindsWhatTheCheckerBinds) {
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary("server.exe", Moved_Server_Exe(0));
  scratch_fixture::Write_Binary("stillmark_addresses.ini", MIXED_ROWS);
  const Checked checked = Check(0);

  simhost::HostImageLayout layout = simhost::Layout_For_Build(0);
  layout.placeholder_code = simhost::PlaceholderCode::Moved;
  simhost::Host host(probe_host_fixture::Probe_Options(layout));
  ASSERT_TRUE(host.Start());
  const HostBindings& bound = *probe_host_fixture::Internals(host).bindings;
  using probe_host_fixture::Address;
  const struct {
    int line;
    const char* name;
    uint32_t plugin;  // what the plug-in bound
  } rows[] = {
      {2, "Host_Console_Input", Address(bound.Host_Console_Input)},
      {3, "Get_Game_Data", Address(bound.Get_Game_Data)},
      {4, "Read_Player_Score", Address(bound.Read_Player_Score)},
      {5, "Team_Base_Of", Address(bound.Team_Base_Of)},
      {6, "Load_Host_Ini", Address(bound.Load_Host_Ini)},
  };
  for (const auto& row : rows) {
    const std::string prefix =
        "stillmark_addresses.ini:" + std::to_string(row.line) + ": " + row.name + ": ";
    const std::string verdict = row.plugin == HOST_ADDRESS_EMPTY
                                    ? prefix + "the "
                                    : prefix + "bound at " + Hex(row.plugin) + "\n";
    EXPECT_NE(checked.out.find(verdict), std::string::npos) << verdict << checked.out;
  }
  EXPECT_EQ(Address(bound.Team_Base_Of),
            simhost::Moved_Function_Of(Binding::Team_Base_Of)->address);
  EXPECT_EQ(Address(bound.Load_Host_Ini),
            simhost::Moved_Function_Of(Binding::Load_Host_Ini)->address);
}

}  // namespace
