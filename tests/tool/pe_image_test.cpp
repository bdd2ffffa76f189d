// The offline checker's reading of a server executable: the image base, the
// sections marked executable at image base + section address (data sections
// left out), a section's bytes from the file and zeros past its raw data, and
// a malformed file refused with its reason, never read past its end (every
// cut of a good file, and each header field broken in turn).
#include "tools/stillmark-host/cli/pe_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tool/pe_file_builder.h"
#include "tools/stillmark-host/cli/pe_code_view.h"

namespace {

using namespace pe_file_builder;
using stillmark_host::cli::PeCodeView;
using stillmark_host::cli::PeImage;

std::vector<uint8_t> Bytes_Of(const std::string& file) {
  return std::vector<uint8_t>(file.begin(), file.end());
}

// .text (0x200 bytes of 0x90 in a section of virtual size 0x300), .data, and .init.
std::string Three_Sections() {
  return Pe_File(0x400000, {
                               {".text", 0x1000, std::string(0x200, '\x90'), CODE, 0x300},
                               {".data", 0x2000, std::string(0x10, '\x11'), DATA},
                               {".init", 0x3000, "\xC3", CODE},
                           });
}

TEST(PeImage, CodeSectionsAtImageBasePlusTheirAddress) {
  PeImage image;
  std::string error;
  ASSERT_TRUE(stillmark_host::cli::Read_Pe_Image(Bytes_Of(Three_Sections()), image, error))
      << error;
  EXPECT_EQ(image.image_base, 0x400000u);
  ASSERT_EQ(image.code.size(), 2u);
  EXPECT_EQ(image.code[0].name, ".text");
  EXPECT_EQ(image.code[0].address, 0x401000u);
  EXPECT_EQ(image.code[0].mapped_size, 0x300u);
  EXPECT_EQ(image.code[0].file_size, 0x200u);
  EXPECT_EQ(image.code[1].name, ".init");
  EXPECT_EQ(image.code[1].address, 0x403000u);

  const PeCodeView view(image);
  address_file::CodeRegion region;
  ASSERT_TRUE(view.Next_Region(0x401000, region));
  EXPECT_EQ(region.start, 0x401000u);
  EXPECT_EQ(region.end, 0x401300u);
  // The data section is no region: the next after .text is .init.
  ASSERT_TRUE(view.Next_Region(0x401300, region));
  EXPECT_EQ(region.start, 0x403000u);
  EXPECT_FALSE(view.Next_Region(0x403000 + 0x200, region));

  // The raw data, then zeros up to the virtual size; nothing past it.
  uint8_t bytes[4];
  ASSERT_TRUE(view.Read(0x4011FE, bytes, 4));
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0x90, 0x90, 0, 0}));
  EXPECT_FALSE(view.Read(0x4012FE, bytes, 4));
  EXPECT_FALSE(view.Read(0x402000, bytes, 1));
  EXPECT_FALSE(view.Read(0x400FFF, bytes, 2));
  ASSERT_TRUE(view.Read(0x403000, bytes, 1));
  EXPECT_EQ(bytes[0], 0xC3);
}

// Every cut of a good file is refused or read, and never read past its end
// (the sanitizers watch each).
TEST(PeImage, EveryCutOfTheFileIsSafe) {
  const std::string file = Three_Sections();
  for (size_t length = 0; length < file.size(); ++length) {
    PeImage image;
    std::string error;
    const bool read = stillmark_host::cli::Read_Pe_Image(
        std::vector<uint8_t>(file.begin(), file.begin() + static_cast<long>(length)), image, error);
    if (!read) {
      EXPECT_FALSE(error.empty()) << length;
      continue;
    }
    for (const auto& section : image.code) {
      EXPECT_LE(uint64_t{section.file_offset} + section.file_size, length) << length;
    }
  }
}

struct BrokenCase {
  const char* name;
  uint32_t offset;  // where the 32-bit (or 16-bit) value goes
  uint32_t value;
  int width;          // 2 or 4
  const char* words;  // of the error
  // A second 32-bit value, where also_offset is not 0.
  uint32_t also_offset = 0;
  uint32_t also_value = 0;
};

constexpr uint32_t FIRST_SECTION = SECTION_TABLE;

const BrokenCase BROKEN_CASES[] = {
    {"NoMz", 0, 0x5A4E, 2, "no DOS header"},
    {"PeOffsetBeyondTheEnd", 0x3C, 0x100000, 4, "no PE signature"},
    {"PeOffsetThatWraps", 0x3C, 0xFFFFFFFE, 4, "no PE signature"},
    {"NoPeSignature", PE_OFFSET, 0x4551, 4, "no PE signature"},
    {"NotI386", COFF, 0x8664, 2, "not an i386 program"},
    {"Pe32Plus", OPTIONAL_HEADER, 0x20B, 2, "not a PE32 program"},
    {"OptionalHeaderTooShort", COFF + 16, 8, 2, "optional header"},
    {"OptionalHeaderBeyondTheEnd", COFF + 16, 0xFFFF, 2, "optional header"},
    {"SectionTableBeyondTheEnd", COFF + 2, 0xFFFF, 2, "section table"},
    {"RawDataBeyondTheEnd", FIRST_SECTION + 20, 0x7FFFFFF0, 4, "beyond the end of the file"},
    // .init with no virtual size: its raw size is what the loader maps.
    {"RawSizeBeyondTheEnd", FIRST_SECTION + 2 * SECTION_ENTRY + 16, 0xFFFFFFFF, 4,
     "beyond the end of the file", FIRST_SECTION + 2 * SECTION_ENTRY + 8, 0},
    {"AddressBeyond32Bits", FIRST_SECTION + 12, 0xFFFFF000, 4, "32-bit address space"},
    {"VirtualSizeBeyond32Bits", FIRST_SECTION + 8, 0xFFFFFFF0, 4, "32-bit address space"},
    {"OverlappingCode", FIRST_SECTION + 2 * SECTION_ENTRY + 12, 0x1008, 4, "overlap"},
    {"NoCodeSection", FIRST_SECTION + 2 * SECTION_ENTRY + 36, DATA, 4, "executable",
     FIRST_SECTION + 36, DATA},
};

class BrokenPe : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPe, IsRefusedWithItsReason) {
  const BrokenCase& c = GetParam();
  std::string file = Three_Sections();
  if (c.width == 2) {
    Put16(file, c.offset, c.value);
  } else {
    Put32(file, c.offset, c.value);
  }
  if (c.also_offset != 0) Put32(file, c.also_offset, c.also_value);
  PeImage image;
  std::string error;
  EXPECT_FALSE(stillmark_host::cli::Read_Pe_Image(Bytes_Of(file), image, error));
  EXPECT_NE(error.find(c.words), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(PeImage, BrokenPe, testing::ValuesIn(BROKEN_CASES),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
