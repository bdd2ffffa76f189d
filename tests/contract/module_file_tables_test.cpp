// The module file as an operator installs it: exactly the framework's exports
// under their plain names, and no runtime library beside the system's own.
// Read from the file on disk, not from the loaded image.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "stillmark_exports.h"
#include "tests/support/probe_host_fixture.h"

namespace probe_host_fixture {
namespace {

// The expected exports come from the list the modules' export files are made
// from (plugin/exports.txt, through the build's stillmark_exports.h): the
// product's, and the test build's, which are the same and its internals.
template <size_t N>
std::set<std::string> Names_Of(const StillmarkExportName (&exports)[N]) {
  // The set drops repeated names, so a check for duplicates has to compare its size with the
  // array's.
  std::set<std::string> names;
  for (const StillmarkExportName& entry : exports) names.insert(entry.name);
  return names;
}

const std::set<std::string> PRODUCT_EXPORTS = Names_Of(STILLMARK_PRODUCT_EXPORTS);

// Starts from a copy, so PRODUCT_EXPORTS stays as it is for the other tests.
std::set<std::string> Probe_Exports() {
  std::set<std::string> names = PRODUCT_EXPORTS;
  const std::set<std::string> own = Names_Of(STILLMARK_TEST_BUILD_EXPORTS);
  names.insert(own.begin(), own.end());
  return names;
}

// The list's own entries, before any module is read: the framework's eight
// names, one stdcall export linked as DllMain@12 on Windows, and a test build
// that adds only its internals.
TEST(ExportList, NamesTheFrameworksEntryPointsOnce) {
  EXPECT_EQ(PRODUCT_EXPORTS,
            (std::set<std::string>{"DllMain", "Orvex_Plugin_Load", "Orvex_Check_Version",
                                   "Set_Script_Commands", "Set_Request_Destroy_Func",
                                   "Orvex_Plugin_Unload", "Create_Script", "Orvex_Chat_Hook"}));
  // Eight entries with one name repeated would give 8 against 7 here, while the set comparison
  // above might still pass.
  EXPECT_EQ(std::size(STILLMARK_PRODUCT_EXPORTS), PRODUCT_EXPORTS.size()) << "a name twice";
  EXPECT_EQ(Names_Of(STILLMARK_TEST_BUILD_EXPORTS), std::set<std::string>{"Stillmark_Internals"});
  for (const StillmarkExportName& entry : STILLMARK_PRODUCT_EXPORTS) {
    SCOPED_TRACE(entry.name);
#ifdef _WIN32
    // The suffix is the bytes of stdcall arguments: three 4-byte ones make 12.
    const std::string link_name = std::string(entry.name) == "DllMain" ? "DllMain@12" : entry.name;
#else
    const std::string link_name = entry.name;
#endif
    EXPECT_EQ(entry.link_name, link_name);
  }
}

// A file's bytes with bounds-checked little-endian reads; a read past the end
// marks the image bad instead of faulting.
class FileImage {
 public:
  // A file that cannot be opened leaves bytes_ empty; the tests assert on Empty() first, so a
  // missing file is told apart from one that is cut short.
  explicit FileImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Empty() const { return bytes_.empty(); }
  bool Bad() const { return bad_; }
  uint32_t U8(size_t at) const { return Fits(at, 1) ? bytes_[at] : 0; }
  uint32_t U16(size_t at) const { return Fits(at, 2) ? bytes_[at] | bytes_[at + 1] << 8 : 0; }
  // The low half comes first: the bytes 7F 45 4C 46 give 0x457F and 0x464C, joined as 0x464C457F.
  // All four bytes are checked before either half is read, so a value is never put together from a
  // partial read.
  uint32_t U32(size_t at) const { return Fits(at, 4) ? U16(at) | U16(at + 2) << 16 : 0; }
  // Text that runs to the end of the file without a zero byte also marks the image bad, because
  // the last Fits fails.
  std::string Text(size_t at) const {
    std::string text;
    while (Fits(at, 1) && bytes_[at] != 0) text += static_cast<char>(bytes_[at++]);
    return text;
  }

 private:
  // The second comparison catches a sum that wraps: with a 32-bit size_t, 0xFFFFFFFF + 1 is 0,
  // which passes the first test but is smaller than `at`.
  bool Fits(size_t at, size_t size) const {
    if (at + size <= bytes_.size() && at + size >= at) return true;
    bad_ = true;
    return false;
  }
  std::vector<uint8_t> bytes_;
  // Mutable because the const readers set it. It is never cleared, so a single Bad() check after
  // parsing covers all the reads before it.
  mutable bool bad_ = false;
};

#ifdef _WIN32

// The parts of a PE32 DLL that an operator's loader reads.
struct PeTables {
  uint32_t machine = 0;
  uint32_t characteristics = 0;
  std::string export_module;
  uint32_t exported_functions = 0;
  std::set<std::string> exports;
  std::set<std::string> imports;  // lower case
};

// Works down the headers by file offset. An early return leaves the remaining fields at their
// defaults, and the test's comparisons then fail on a zero machine or an empty export set.
PeTables Read_Pe(const FileImage& file) {
  PeTables tables;
  if (file.U16(0) != 0x5A4D) return tables;  // "MZ"
  const uint32_t pe = file.U32(0x3C);
  if (file.U32(pe) != 0x00004550) return tables;  // "PE\0\0"
  // The COFF header follows the 4-byte signature and is 20 bytes long. With pe at 0x80, coff is
  // 0x84 and optional is 0x98; an optional header of 0xE0 bytes then puts the section table at
  // 0x178.
  const uint32_t coff = pe + 4;
  tables.machine = file.U16(coff);
  const uint32_t sections = file.U16(coff + 2);
  const uint32_t optional = coff + 20;
  tables.characteristics = file.U16(coff + 18);
  if (file.U16(optional) != 0x10B) return tables;  // PE32
  const uint32_t section_table = optional + file.U16(coff + 16);

  // The tables hold addresses relative to the loaded image, while the file is laid out by section.
  // For a section with virtual address 0x1000 and raw offset 0x400, the RVA 0x1010 becomes 0x410.
  auto file_offset = [&](uint32_t rva) -> uint32_t {
    for (uint32_t i = 0; i < sections; ++i) {
      const uint32_t header = section_table + 40 * i;
      const uint32_t virtual_size = file.U32(header + 8);
      const uint32_t virtual_address = file.U32(header + 12);
      const uint32_t raw_size = file.U32(header + 16);
      const uint32_t raw = file.U32(header + 20);
      // Either size can be the larger: the raw size is padded to the file alignment, and the
      // virtual size can include zero-filled memory that is not stored in the file.
      const uint32_t extent = std::max(virtual_size, raw_size);
      if (rva >= virtual_address && rva < virtual_address + extent) {
        return raw + (rva - virtual_address);
      }
    }
    return 0xFFFFFFFF;
  };

  // In a PE32 optional header the data directories start at byte 96, 8 bytes apiece: exports
  // first, imports second. A zero RVA means the table is absent.
  const uint32_t directories = optional + 96;
  if (const uint32_t export_rva = file.U32(directories); export_rva != 0) {
    const uint32_t directory = file_offset(export_rva);
    tables.export_module = file.Text(file_offset(file.U32(directory + 12)));
    // This counts the address table, including functions exported without a name, so it can exceed
    // the number of names read below.
    tables.exported_functions = file.U32(directory + 20);
    const uint32_t names = file.U32(directory + 24);
    // The name table is an array of 4-byte RVAs, so a name takes two translations: one to find the
    // table and one for the entry in it.
    const uint32_t name_table = file_offset(file.U32(directory + 32));
    for (uint32_t i = 0; i < names; ++i) {
      tables.exports.insert(file.Text(file_offset(file.U32(name_table + 4 * i))));
    }
  }
  if (const uint32_t import_rva = file.U32(directories + 8); import_rva != 0) {
    // Descriptors are 20 bytes long and the list has no count; a zeroed one ends it. The Bad()
    // check ends the walk on a damaged file too.
    for (uint32_t descriptor = file_offset(import_rva);; descriptor += 20) {
      const uint32_t name_rva = file.U32(descriptor + 12);
      if (name_rva == 0 || file.Bad()) break;
      std::string name = file.Text(file_offset(name_rva));
      // Windows ignores case in library names, so KERNEL32.dll and kernel32.dll have to compare
      // equal. The lambda takes unsigned char because tolower is undefined for negative values
      // other than EOF.
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      tables.imports.insert(name);
    }
  }
  return tables;
}

struct ModuleCase {
  std::string path;
  std::string module_name;
  std::set<std::string> exports;
};

// The parameter is just an index, 0 for the product and 1 for the test build, so the paths are
// asked for when a test runs and not when the suite is instantiated.
class ModuleTables : public testing::Test, public testing::WithParamInterface<int> {
 protected:
  ModuleCase Case() const {
    if (GetParam() == 0) return {simhost::Default_Plugin_Path(), "stillmark.dll", PRODUCT_EXPORTS};
    return {simhost::Probe_Plugin_Path(), "stillmark_probe.dll", Probe_Exports()};
  }
};

TEST_P(ModuleTables, ExportExactlyTheFrameworksNamesAndImportOnlySystemLibraries) {
  const ModuleCase module = Case();
  FileImage file(module.path);
  ASSERT_FALSE(file.Empty()) << module.path;
  const PeTables tables = Read_Pe(file);
  ASSERT_FALSE(file.Bad()) << module.path << " is cut short";
  EXPECT_EQ(tables.machine, 0x14Cu) << "not an i386 image";
  EXPECT_NE(tables.characteristics & 0x2000u, 0u) << "not a DLL";
  EXPECT_EQ(tables.export_module, module.module_name);
  EXPECT_EQ(tables.exports, module.exports);
  // A stdcall function is exported under its plain name, never as name@bytes.
  for (const StillmarkExportName& entry : STILLMARK_PRODUCT_EXPORTS) {
    // The count must be 1 where the two names agree and 0 where they differ, so DllMain@12 must be
    // absent while Set_Script_Commands must be present.
    EXPECT_EQ(tables.exports.count(entry.link_name), entry.link_name == std::string(entry.name))
        << entry.link_name;
  }
  // No export by number only.
  EXPECT_EQ(tables.exported_functions, module.exports.size());
  // The sets must be equal, so an added library fails the test and so does one that is no longer
  // imported.
  EXPECT_EQ(tables.imports, (std::set<std::string>{"kernel32.dll", "user32.dll", "msvcrt.dll"}));
}

INSTANTIATE_TEST_SUITE_P(ProductAndTestBuild, ModuleTables, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? "Product" : "TestBuild";
                         });

#else

// The dynamic symbols a shared object defines for others, and the libraries it
// needs, read from its ELF32 section headers.
struct ElfTables {
  uint32_t machine = 0;
  std::set<std::string> exports;
  std::set<std::string> needed;
};

ElfTables Read_Elf(const FileImage& file) {
  ElfTables tables;
  // On a mismatch the tables stay empty and machine stays 0, which the test reports as a wrong
  // machine.
  if (file.U32(0) != 0x464C457F || file.U8(4) != 1) return tables;  // "\x7F" "ELF", 32-bit
  tables.machine = file.U16(18);
  // The ELF32 header keeps the section table's file offset at 0x20, the size of an entry at 0x2E
  // and their number at 0x30.
  const uint32_t section_headers = file.U32(0x20);
  const uint32_t entry_size = file.U16(0x2E);
  const uint32_t count = file.U16(0x30);
  auto header = [&](uint32_t index) { return section_headers + entry_size * index; };

  constexpr uint32_t SHT_DYNAMIC = 6;
  constexpr uint32_t SHT_DYNSYM = 11;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t type = file.U32(header(i) + 4);
    const uint32_t offset = file.U32(header(i) + 16);
    const uint32_t size = file.U32(header(i) + 20);
    // The word at 24 is the index of a linked section, which for the two types used below is their
    // string table; the word at 16 of that section's header is where the strings start in the
    // file.
    const uint32_t strings = file.U32(header(file.U32(header(i) + 24)) + 16);
    if (type == SHT_DYNSYM) {
      // Symbols are 16 bytes long, and the condition admits whole entries only.
      for (uint32_t symbol = offset; symbol + 16 <= offset + size; symbol += 16) {
        const uint32_t info = file.U8(symbol + 12);
        const uint32_t binding = info >> 4;
        const uint32_t visibility = file.U8(symbol + 13) & 3;
        const uint32_t section = file.U16(symbol + 14);
        const bool global = binding == 1 || binding == 2;
        // Section 0 marks a symbol this object needs from elsewhere. Bindings 1 and 2 are global
        // and weak, and visibility 0 is the default one: an info byte of 0x12 gives binding 1, so
        // a defined, visible symbol with it counts as an export.
        if (section != 0 && global && visibility == 0) {
          tables.exports.insert(file.Text(strings + file.U32(symbol)));
        }
      }
    } else if (type == SHT_DYNAMIC) {
      for (uint32_t entry = offset; entry + 8 <= offset + size; entry += 8) {
        // Tag 1 is DT_NEEDED, whose value is an offset into the string table and not an address.
        if (file.U32(entry) == 1) tables.needed.insert(file.Text(strings + file.U32(entry + 4)));
      }
    }
  }
  return tables;
}

class ModuleTables : public testing::Test, public testing::WithParamInterface<int> {
 protected:
  std::string Path() const {
    return GetParam() == 0 ? simhost::Default_Plugin_Path() : simhost::Probe_Plugin_Path();
  }
  std::set<std::string> Expected() const {
    return GetParam() == 0 ? PRODUCT_EXPORTS : Probe_Exports();
  }
};

TEST_P(ModuleTables, ExportExactlyTheFrameworksNamesAndCarryTheirOwnRuntime) {
  FileImage file(Path());
  ASSERT_FALSE(file.Empty()) << Path();
  const ElfTables tables = Read_Elf(file);
  ASSERT_FALSE(file.Bad()) << Path() << " is cut short";
  EXPECT_EQ(tables.machine, 3u) << "not an i386 object";
  // Weak symbols are collected too, so a C++ runtime symbol left visible by static linking would
  // fail this comparison.
  EXPECT_EQ(tables.exports, Expected());
  // The C++ runtime is linked in, as the Windows build's is.
  for (const std::string& library : tables.needed) {
    // Searched as a substring because the needed names carry a suffix, as in libgcc_s.so.1.
    EXPECT_EQ(library.find("libstdc++"), std::string::npos) << library;
    EXPECT_EQ(library.find("libgcc_s"), std::string::npos) << library;
  }
}

INSTANTIATE_TEST_SUITE_P(ProductAndTestBuild, ModuleTables, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? "Product" : "TestBuild";
                         });

#endif

}  // namespace
}  // namespace probe_host_fixture
