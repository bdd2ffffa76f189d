// Address files, as an operator writes stillmark_addresses.ini, read by the
// module's own reader, parsed and resolved against the host image as it runs
// (build 0, the stand-in's layout), and applied to the bindings. The test
// build's internals export runs that step alone, without the settings load
// that would call what a row bound.
//
// Input: the file's bytes, at most 8 KB.
//
// Expected: one game-log line per refusal the module counted, each
// "stillmark_addresses.ini line N: ..." with N a line of the input; the four
// memory operations as the book has them; each binding the module took from
// the file verified as a plain reading of the file and of the image gives it
// (its first row of [build 0], the code at the address beginning with the
// bytes, ?? any byte, or exactly one match in the code range, found byte by
// byte, with the offset); and each row that so verifies bound. With the file
// gone again, every binding as the book gives it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_server.h"
#include "host/address_file.h"
#include "tests/probe/internals.h"

namespace {

constexpr size_t INPUT_LIMIT = 8192;

fuzz::FuzzServer& Server() {
  static fuzz::FuzzServer* server = [] {
    fuzz::ServerOptions options;
    options.test_build = true;
    options.settings = "[General]\nwait_time=5\npm_afk_marked_player=false\n";
    return new fuzz::FuzzServer(options);
  }();
  return *server;
}

const StillmarkInternals& Internals() {
  static const StillmarkInternals* internals =
      Server().Host().Plugin().Export_As<Stillmark_Internals_Fn>("Stillmark_Internals")();
  return *internals;
}

// Every binding as a host address, in the address book's order.
std::vector<uint32_t> Binding_Addresses() {
  const HostBindings& bindings = *Internals().bindings;
  std::vector<uint32_t> addresses;
#define FUZZ_BINDING_ADDRESS(name, ...) \
  addresses.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bindings.name)));
  STILLMARK_HOST_BINDINGS(FUZZ_BINDING_ADDRESS)
#undef FUZZ_BINDING_ADDRESS
  return addresses;
}

// The bindings as the book gives them, taken before the first input.
const std::vector<uint32_t>& Book_Addresses() {
  static const std::vector<uint32_t> book = Binding_Addresses();
  return book;
}

const uint8_t* Code_At(uint32_t address) {
  return reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address));
}

// The plain reading: the stand-in's image is readable and executable from
// HOST_IMAGE_CODE_START to HOST_IMAGE_END, and nothing else there is code.
bool Verifies(const address_file::Row& row, uint32_t& bound) {
  const uint64_t length = row.pattern.length;
  if (row.form == address_file::RowForm::ADDRESS) {
    if (row.address < HOST_IMAGE_CODE_START || row.address + length > HOST_IMAGE_END) return false;
    bound = row.address;
    return row.pattern.Matches(Code_At(row.address));
  }
  // Every start in the range, tried where its first fixed byte is found.
  size_t first = 0;
  while (row.pattern.Is_Any(first)) ++first;
  const uint8_t wanted = row.pattern.bytes[first];
  uint32_t matches = 0;
  uint32_t found = 0;
  const uint8_t* code = Code_At(HOST_IMAGE_CODE_START);
  const size_t starts = HOST_IMAGE_END - HOST_IMAGE_CODE_START - length + 1;
  for (size_t at = 0; at < starts;) {
    const void* next = std::memchr(code + at + first, wanted, starts - at);
    if (next == nullptr) break;
    at = static_cast<size_t>(static_cast<const uint8_t*>(next) - code) - first;
    if (row.pattern.Matches(code + at)) {
      found = HOST_IMAGE_CODE_START + static_cast<uint32_t>(at);
      if (++matches > 1) return false;
    }
    ++at;
  }
  const uint64_t target = uint64_t{found} + row.offset;
  bound = static_cast<uint32_t>(target);
  return matches == 1 && target >= HOST_IMAGE_CODE_START && target < HOST_IMAGE_END;
}

void Write_File(const uint8_t* data, size_t size) {
  std::ofstream(Server().Directory() / address_file::FILE_NAME, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

uint32_t Count_Lines(const uint8_t* data, size_t size) {
  uint32_t lines = size > 0 && data[size - 1] != '\n' ? 1 : 0;
  for (size_t i = 0; i < size; ++i) lines += data[i] == '\n' ? 1 : 0;
  return lines;
}

void Check_Game_Log(const std::vector<std::string>& game_log, uint32_t lines) {
  const AddressFileRecord& record = *Internals().address_file_record;
  const std::string start = std::string("_GENERAL ") + address_file::FILE_NAME + " line ";
  uint32_t refusals = 0;
  for (const std::string& line : game_log) {
    fuzz::Expect(line.rfind(start, 0) == 0, "a game-log line not about a line: " + line);
    const uint32_t number =
        static_cast<uint32_t>(std::strtoul(line.c_str() + start.size(), nullptr, 10));
    fuzz::Expect(number >= 1 && number <= lines, "a line number the file does not have: " + line);
    const std::string ignored = "; its rows are ignored";
    const bool section_line =
        line.size() >= ignored.size() &&
        line.compare(line.size() - ignored.size(), ignored.size(), ignored) == 0;
    if (!section_line) ++refusals;
  }
  fuzz::Expect(refusals == record.refused_lines, "the game log's refusals are not the " +
                                                     std::to_string(record.refused_lines) +
                                                     " the module counted");
}

// Each row of [build 0] as the shared parser reads it, against the module's bindings.
void Check_Bindings(const uint8_t* data, size_t size) {
  address_file::Parser parser(0);
  address_file::Parse_Text(parser, reinterpret_cast<const char*>(data), size,
                           [](const address_file::LineResult&) {});
  const AddressFileRecord& record = *Internals().address_file_record;
  const std::vector<uint32_t> now = Binding_Addresses();
  std::vector<bool> from_file(address_file::BINDING_COUNT, false);
  const address_file::Section& kept = parser.Kept();
  for (size_t i = 0; i < kept.count; ++i) {
    const address_file::Row& row = kept.rows[i];
    uint32_t bound = 0;
    const bool verifies = Verifies(row, bound);
    const FileBinding& taken = record.rows[row.binding];
    const std::string name = address_file::BINDING_NAMES[row.binding];
    from_file[row.binding] = true;
    if (verifies) {
      fuzz::Expect(
          taken.state == FileRowState::BOUND && taken.address == bound && now[row.binding] == bound,
          name + ": its row verifies, and the module did not bind it there");
    } else {
      fuzz::Expect(taken.state != FileRowState::BOUND,
                   name + ": the module bound a row that does not verify");
    }
  }
  for (size_t b = 0; b < address_file::BINDING_COUNT; ++b) {
    if (from_file[b]) continue;
    fuzz::Expect(record.rows[b].state != FileRowState::BOUND && now[b] == Book_Addresses()[b],
                 std::string(address_file::BINDING_NAMES[b]) +
                     ": no sound row in the file, and not the book's binding");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Prepare_Fuzzer(argc, argv);
  fuzz::FuzzServer::Inside inside(Server());
  Book_Addresses();
  Server().Take_Game_Log();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > INPUT_LIMIT) return 0;
  fuzz::FuzzServer& server = Server();
  fuzz::FuzzServer::Inside inside(server);
  const uint64_t live_before = fuzz::Live_Host_Blocks();

  Write_File(data, size);
  Internals().Bind_From_Address_File();
  Check_Game_Log(server.Take_Game_Log(), Count_Lines(data, size));
  Check_Bindings(data, size);

  // Without the file the book's rows come back.
  std::remove(address_file::FILE_NAME);
  Internals().Bind_From_Address_File();
  fuzz::Expect(Binding_Addresses() == Book_Addresses(),
               "without the file, not the book's bindings");
  server.Take_Game_Log();

  fuzz::Expect_Sound_Host("an address file", live_before);
  return 0;
}
