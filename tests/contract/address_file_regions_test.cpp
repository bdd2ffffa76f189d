// The plug-in's look at the host's code for the address file, on the system
// itself (VirtualQuery on Windows, /proc/self/maps on Linux): a page that
// cannot be read and a page of data (readable, not executable) are no code,
// so a row's bytes there are found nowhere and an address there is refused,
// without a fault; bytes that cross into such a page are no match either;
// the same bytes in code bind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/address_file.h"
#include "simhost/process/host_image.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

using address_file::BINDING_NAMES;

constexpr uint32_t PAGE = 0x1000;
// Pages no row of the address book lies in.
constexpr uint32_t HIDDEN_PAGE = 0x6F5000;
constexpr uint32_t CODE_PAGE = 0x6F7000;
constexpr uint32_t DATA_PAGE = 0x6F9000;

const uint8_t MARK[8] = {'R', 'E', 'G', 'I', 'O', 'N', 'S', '1'};
constexpr const char* MARK_TEXT = "52 45 47 49 4F 4E 53 31";

void Put_Mark(uint32_t address, uint8_t last) {
  auto* at = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address));
  std::memcpy(at, MARK, sizeof(MARK));
  at[7] = last;
}

// The page readable and writable but not executable: data, not code.
void Make_Data_Page(uint32_t address) {
#ifdef _WIN32
  DWORD old = 0;
  VirtualProtect(reinterpret_cast<void*>(address), PAGE, PAGE_READWRITE, &old);
#else
  mprotect(reinterpret_cast<void*>(address), PAGE, PROT_READ | PROT_WRITE);
#endif
}

// A row per binding: its value, and what the plug-in must make of it.
struct RegionRow {
  size_t binding;
  std::string value;
  FileRowState state;
  uint32_t address;  // BOUND: where
};

TEST(AddressFileRegions, OnlyExecutablePagesAreCode) {
  scratch_fixture::ServerDirectory scratch("[General]\nwait_time=10\n");
  simhost::Host host(probe_host_fixture::Probe_Options(simhost::Layout_For_Build(0)));
  const StillmarkInternals& internals = probe_host_fixture::Internals(host);
  ASSERT_TRUE(host.Start());

  // The same mark with its own last byte in each place, and one across the
  // end of a code page into the hidden one.
  Put_Mark(HIDDEN_PAGE + 0x10, '1');
  Put_Mark(DATA_PAGE + 0x10, '2');
  Put_Mark(CODE_PAGE + 0x10, '3');
  Put_Mark(HIDDEN_PAGE - 4, '4');
  simhost::Hide_Page_Of(HIDDEN_PAGE);
  Make_Data_Page(DATA_PAGE);

  const std::string mark = std::string(MARK_TEXT).substr(0, 21);
  const RegionRow rows[] = {
      {5, "scan " + mark + "31", FileRowState::REFUSED, 0},
      {6, "scan " + mark + "32", FileRowState::REFUSED, 0},
      {7, "scan " + mark + "33 +1", FileRowState::BOUND, CODE_PAGE + 0x11},
      {8, "scan " + mark + "34", FileRowState::REFUSED, 0},
      {9, "0x6F5010 " + mark + "31", FileRowState::REFUSED, 0},
      {10, "0x6F9010 " + mark + "32", FileRowState::REFUSED, 0},
      {11, "0x6F7010 " + mark + "33", FileRowState::BOUND, CODE_PAGE + 0x10},
      // The scan's target in the data page.
      {12, "scan " + mark + "33 +" + std::to_string(DATA_PAGE + 0x20 - (CODE_PAGE + 0x10)),
       FileRowState::REFUSED, 0},
  };
  std::string file = "[build 0]\n";
  for (const RegionRow& row : rows)
    file += std::string(BINDING_NAMES[row.binding]) + " = " + row.value + "\n";
  scratch_fixture::Write_Binary("stillmark_addresses.ini", file);
  internals.Bind_From_Address_File();

  const AddressFileRecord& record = *internals.address_file_record;
  for (const RegionRow& row : rows) {
    const FileBinding& taken = record.rows[row.binding];
    EXPECT_EQ(taken.state, row.state) << BINDING_NAMES[row.binding] << " = " << row.value;
    if (row.state == FileRowState::BOUND) {
      EXPECT_EQ(taken.address, row.address) << BINDING_NAMES[row.binding];
    }
  }
  EXPECT_EQ(record.refused_lines, 6u);

  // The pages given back, and the bindings to the book's, before the module unloads.
  simhost::Lay_Out_Host_Image(simhost::Layout_For_Build(0));
  std::remove("stillmark_addresses.ini");
  internals.Bind_From_Address_File();
  clean_host_fixture::Unload_And_Expect_Clean(host);
}

}  // namespace
