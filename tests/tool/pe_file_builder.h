// Small PE32 executables made in the tests, byte for byte as the format lays
// them out: a DOS header pointing at the PE signature, the COFF header, a
// 224-byte optional header with the image base, the section table, and each
// section's raw data at a 0x200-aligned file offset. The offsets of the
// fields a test breaks are named here.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pe_file_builder {

constexpr uint32_t PE_OFFSET = 0x40;  // where the DOS header's e_lfanew points
constexpr uint32_t COFF = PE_OFFSET + 4;
constexpr uint32_t OPTIONAL_HEADER = COFF + 20;
constexpr uint32_t OPTIONAL_BYTES = 224;
constexpr uint32_t SECTION_TABLE = OPTIONAL_HEADER + OPTIONAL_BYTES;
constexpr uint32_t SECTION_ENTRY = 40;
constexpr uint32_t FILE_ALIGNMENT = 0x200;

constexpr uint32_t CODE = 0x60000020;  // code, executable, readable
constexpr uint32_t DATA = 0xC0000040;  // initialised data, readable, writable

struct Section {
  std::string name;
  uint32_t virtual_address;  // relative to the image base
  std::string bytes;
  uint32_t flags = CODE;
  uint32_t virtual_size = 0;  // 0: the size of bytes
};

inline void Put16(std::string& file, uint32_t offset, uint32_t value) {
  file[offset] = static_cast<char>(value & 0xFF);
  file[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}
inline void Put32(std::string& file, uint32_t offset, uint32_t value) {
  Put16(file, offset, value & 0xFFFF);
  Put16(file, offset + 2, value >> 16);
}

// The file of an i386 PE32 executable with these sections.
inline std::string Pe_File(uint32_t image_base, const std::vector<Section>& sections) {
  const uint32_t headers = SECTION_TABLE + SECTION_ENTRY * static_cast<uint32_t>(sections.size());
  uint32_t raw = (headers + FILE_ALIGNMENT - 1) / FILE_ALIGNMENT * FILE_ALIGNMENT;
  std::string file(raw, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  Put32(file, 0x3C, PE_OFFSET);
  std::memcpy(&file[PE_OFFSET], "PE\0\0", 4);
  Put16(file, COFF, 0x14C);
  Put16(file, COFF + 2, static_cast<uint32_t>(sections.size()));
  Put16(file, COFF + 16, OPTIONAL_BYTES);
  Put16(file, COFF + 18, 0x0102);  // an executable for 32-bit machines
  Put16(file, OPTIONAL_HEADER, 0x10B);
  Put32(file, OPTIONAL_HEADER + 28, image_base);
  for (size_t i = 0; i < sections.size(); ++i) {
    const Section& section = sections[i];
    const uint32_t entry = SECTION_TABLE + SECTION_ENTRY * static_cast<uint32_t>(i);
    std::memcpy(&file[entry], section.name.data(),
                section.name.size() < 8 ? section.name.size() : 8);
    const uint32_t size = static_cast<uint32_t>(section.bytes.size());
    const uint32_t raw_size = (size + FILE_ALIGNMENT - 1) / FILE_ALIGNMENT * FILE_ALIGNMENT;
    Put32(file, entry + 8, section.virtual_size != 0 ? section.virtual_size : size);
    Put32(file, entry + 12, section.virtual_address);
    Put32(file, entry + 16, raw_size);
    Put32(file, entry + 20, raw);
    Put32(file, entry + 36, section.flags);
    file += section.bytes + std::string(raw_size - size, '\0');
    raw += raw_size;
  }
  return file;
}

// Bytes written as hex pairs separated by blanks ("55 8B EC").
inline std::string Hex_Bytes(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 3) {
    bytes.push_back(static_cast<char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// The bytes placed at offsets of a block of the given size, int3 elsewhere.
inline std::string Code_Block(uint32_t size,
                              const std::vector<std::pair<uint32_t, std::string>>& at) {
  std::string block(size, '\xCC');
  for (const auto& [offset, bytes] : at) block.replace(offset, bytes.size(), bytes);
  return block;
}

}  // namespace pe_file_builder
