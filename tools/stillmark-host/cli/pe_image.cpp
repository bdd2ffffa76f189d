/*
 * Parses a 32-bit PE file held in memory into its image base and its executable sections.
 * Read_Pe_Image moves the bytes into the image, then Read_Headers follows the chain of DOS header,
 * PE signature, COFF header, optional header and section table, asking for each part whether it
 * lies within the file before reading it. Read_Section adds the executable entries one by one, and
 * Sort_Code orders them and looks for overlaps once all are in. The first failure ends the parse
 * with its reason in error and may leave the image partly filled.
 */
#include "tools/stillmark-host/cli/pe_image.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

// Offsets of the fields read, as the PE format fixes them.
constexpr uint32_t DOS_HEADER_BYTES = 64;
constexpr uint32_t DOS_PE_OFFSET = 0x3C;    // e_lfanew
constexpr uint32_t COFF_HEADER_BYTES = 20;  // after the 4-byte signature
constexpr uint32_t COFF_MACHINE = 0;
constexpr uint32_t COFF_SECTION_COUNT = 2;
constexpr uint32_t COFF_OPTIONAL_SIZE = 16;
constexpr uint32_t OPTIONAL_MAGIC = 0;
// This offset holds for PE32 only, so the magic has to be checked before the image base is read.
constexpr uint32_t OPTIONAL_IMAGE_BASE = 28;
constexpr uint32_t OPTIONAL_MIN_BYTES = OPTIONAL_IMAGE_BASE + 4;
constexpr uint32_t SECTION_BYTES = 40;
constexpr uint32_t SECTION_VIRTUAL_SIZE = 8;
constexpr uint32_t SECTION_VIRTUAL_ADDRESS = 12;
constexpr uint32_t SECTION_RAW_SIZE = 16;
constexpr uint32_t SECTION_RAW_OFFSET = 20;
constexpr uint32_t SECTION_FLAGS = 36;

constexpr uint16_t MACHINE_I386 = 0x14C;
constexpr uint16_t MAGIC_PE32 = 0x10B;

// The file's bytes, read only where they are.
class Bytes {
 public:
  explicit Bytes(const std::vector<uint8_t>& file) : file_(file) {}

  // Whether count bytes from offset lie within the file.
  bool Has(uint64_t offset, uint64_t count) const {
    // Subtracts instead of adding offset and count, so no sum can wrap. In a file of 100 bytes,
    // offset 90 takes a count of 10 but not of 11.
    return offset <= file_.size() && count <= file_.size() - offset;
  }
  uint16_t U16(uint32_t offset) const {
    // Low byte first: the bytes 4C 01 give 0x14C. There is no bounds check here or in U32 and At;
    // the caller must have asked Has about the range.
    return static_cast<uint16_t>(file_[offset] | file_[offset + 1] << 8);
  }
  uint32_t U32(uint32_t offset) const {
    return static_cast<uint32_t>(U16(offset)) | static_cast<uint32_t>(U16(offset + 2)) << 16;
  }
  uint8_t At(uint32_t offset) const { return file_[offset]; }

 private:
  const std::vector<uint8_t>& file_;
};

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%X", value);
  return text;
}

std::string Section_Name(const Bytes& bytes, uint32_t entry) {
  std::string name;
  // A name of the full 8 characters has no NUL after it, so the count has to end the loop as well.
  for (uint32_t i = 0; i < 8 && bytes.At(entry + i) != 0; ++i) {
    const char c = static_cast<char>(bytes.At(entry + i));
    // Bytes from 0x80 up fail one of the two tests whether char is signed or not, so they become
    // '?' too.
    name += c >= 0x20 && c < 0x7F ? c : '?';
  }
  return name;
}

bool Read_Section(const Bytes& bytes, uint32_t entry, uint32_t index, PeImage& image,
                  std::string& error) {
  // Leaving out a section is no failure, and its sizes and offsets are not checked either.
  if ((bytes.U32(entry + SECTION_FLAGS) & PE_SECTION_EXECUTE) == 0) return true;
  PeCodeSection section;
  section.name = Section_Name(bytes, entry);
  const std::string what = "section " + std::to_string(index + 1) + " (" + section.name + ")";
  const uint32_t virtual_size = bytes.U32(entry + SECTION_VIRTUAL_SIZE);
  const uint32_t raw_size = bytes.U32(entry + SECTION_RAW_SIZE);
  // What the loader maps: the virtual size (some linkers leave it 0: then
  // the raw size), from the file as far as its raw data goes, zeros after.
  section.mapped_size = virtual_size != 0 ? virtual_size : raw_size;
  // Raw data is commonly padded to the file alignment and may exceed what is mapped: a virtual
  // size of 0x1234 with a raw size of 0x1400 gives 0x1234.
  section.file_size = raw_size < section.mapped_size ? raw_size : section.mapped_size;
  section.file_offset = bytes.U32(entry + SECTION_RAW_OFFSET);
  // A section without bytes in the file may give any offset, as nothing is read from there.
  if (section.file_size != 0 && !bytes.Has(section.file_offset, section.file_size)) {
    error = what + ": its " + std::to_string(section.file_size) + " bytes at file offset " +
            Hex(section.file_offset) + " lie beyond the end of the file";
    return false;
  }
  // Summed in 64 bits so that the range check below sees the true value: base 0xFFFF0000 plus
  // 0x20000 is 0x100010000, which 32 bits would turn into 0x10000.
  const uint64_t address =
      static_cast<uint64_t>(image.image_base) + bytes.U32(entry + SECTION_VIRTUAL_ADDRESS);
  if (address + section.mapped_size > UINT32_MAX) {
    error = what + ": it lies beyond the 32-bit address space (image base " +
            Hex(image.image_base) + ")";
    return false;
  }
  section.address = static_cast<uint32_t>(address);
  // An empty section covers no address, so it is dropped; a file whose executable sections are all
  // empty is refused by Read_Headers.
  if (section.mapped_size != 0) image.code.push_back(section);
  return true;
}

// The code sections by address; false when two overlap.
bool Sort_Code(PeImage& image, std::string& error) {
  // PeCodeView relies on this order, both to find the next region and to recognise a gap.
  std::sort(image.code.begin(), image.code.end(),
            [](const PeCodeSection& a, const PeCodeSection& b) { return a.address < b.address; });
  for (size_t i = 1; i < image.code.size(); ++i) {
    const PeCodeSection& before = image.code[i - 1];
    // Comparing neighbours is enough once they are sorted. Sections that merely touch pass: 0x1000
    // plus a size of 0x1000 is not greater than 0x2000.
    if (uint64_t{before.address} + before.mapped_size > image.code[i].address) {
      error = "code sections " + before.name + " and " + image.code[i].name + " overlap";
      return false;
    }
  }
  return true;
}

bool Read_Headers(const Bytes& bytes, PeImage& image, std::string& error) {
  if (!bytes.Has(0, DOS_HEADER_BYTES) || bytes.At(0) != 'M' || bytes.At(1) != 'Z') {
    error = "no DOS header (\"MZ\"): not a Windows program";
    return false;
  }
  const uint32_t pe = bytes.U32(DOS_PE_OFFSET);
  if (!bytes.Has(pe, 4 + COFF_HEADER_BYTES) || bytes.At(pe) != 'P' || bytes.At(pe + 1) != 'E' ||
      bytes.At(pe + 2) != 0 || bytes.At(pe + 3) != 0) {
    error = "no PE signature at the offset the DOS header gives (" + Hex(pe) + ")";
    return false;
  }
  const uint32_t coff = pe + 4;
  if (bytes.U16(coff + COFF_MACHINE) != MACHINE_I386) {
    error = "not an i386 program (machine " + Hex(bytes.U16(coff + COFF_MACHINE)) + ")";
    return false;
  }
  const uint32_t optional = coff + COFF_HEADER_BYTES;
  // The section table starts right after the optional header, so this size also decides where the
  // table is read.
  const uint32_t optional_size = bytes.U16(coff + COFF_OPTIONAL_SIZE);
  if (optional_size < OPTIONAL_MIN_BYTES || !bytes.Has(optional, optional_size)) {
    error = "the optional header (" + std::to_string(optional_size) +
            " bytes) is too short or lies beyond the end of the file";
    return false;
  }
  if (bytes.U16(optional + OPTIONAL_MAGIC) != MAGIC_PE32) {
    error = "not a PE32 program (optional header magic " +
            Hex(bytes.U16(optional + OPTIONAL_MAGIC)) + ")";
    return false;
  }
  image.image_base = bytes.U32(optional + OPTIONAL_IMAGE_BASE);
  const uint32_t sections = optional + optional_size;
  const uint32_t count = bytes.U16(coff + COFF_SECTION_COUNT);
  if (!bytes.Has(sections, static_cast<uint64_t>(count) * SECTION_BYTES)) {
    error = "the section table (" + std::to_string(count) +
            " sections) lies beyond the end of the file";
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (!Read_Section(bytes, sections + i * SECTION_BYTES, i, image, error)) return false;
  }
  if (image.code.empty()) {
    error = "no section is marked executable";
    return false;
  }
  return Sort_Code(image, error);
}

}  // namespace

bool Read_Pe_Image(std::vector<uint8_t> file, PeImage& image, std::string& error) {
  // Clears what an earlier read left, since Read_Section appends to image.code.
  image = PeImage{};
  image.file = std::move(file);
  // Bytes keeps a reference to image.file, so the move has to come first.
  return Read_Headers(Bytes(image.file), image, error);
}

}  // namespace stillmark_host::cli
