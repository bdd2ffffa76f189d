// What stillmark_addresses.ini costs at start-up: the start-up (the host
// handing its command table over again, as at a new map) without the file
// and with a file of eleven scan rows, one for every placeholder binding,
// each finding its function laid at an address the address book does not
// know; and the resolver's one pass over the whole code range for those
// eleven rows alone, reading the host image in place.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "host/address_file.h"
#include "host/address_resolver.h"
#include "simhost/contract/binding.h"
#include "simhost/contract/bound_functions.h"

namespace bench {

namespace {

using simhost::Binding;

// Where the moved functions go: one page apart from here on, where no row of
// the address book lies.
constexpr uint32_t MOVED_BASE = 0x6E0000;
constexpr uint32_t MOVED_STEP = 0x1000;

uint8_t* Code_At(uint32_t address) {
  return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address));
}

// Lays every placeholder's function anew: eight marker bytes of its own
// ("MOVED", its number, two more), then a jmp to the stand-in's function;
// gives the file's text, one scan row per placeholder with offset 8.
std::string Lay_Moved_Functions() {
  std::string file = "[build 0]\n";
  uint32_t address = MOVED_BASE;
  uint8_t number = 0;
  for (Binding binding : simhost::ALL_BINDINGS) {
    if (!simhost::Is_Placeholder(binding)) continue;
    const uint8_t marker[8] = {'M', 'O', 'V', 'E', 'D', number, 0x5A, 0xA5};
    std::memcpy(Code_At(address), marker, sizeof(marker));
    const uint32_t jump = address + sizeof(marker);
    const int32_t relative =
        static_cast<int32_t>(reinterpret_cast<uintptr_t>(simhost::bound::Target_Of(binding)) -
                             (static_cast<uintptr_t>(jump) + 5));
    Code_At(jump)[0] = 0xE9;
    std::memcpy(Code_At(jump) + 1, &relative, sizeof(relative));
    char row[120];
    std::snprintf(row, sizeof(row), "%s = scan 4D 4F 56 45 44 %02X 5A A5 +8\n",
                  simhost::Binding_Name(binding), static_cast<unsigned>(number));
    file += row;
    address += MOVED_STEP;
    ++number;
  }
  return file;
}

// The host image read in place: the stand-in's whole range is code.
class ImageView final : public address_file::CodeView {
 public:
  bool Next_Region(uint32_t address, address_file::CodeRegion& region) const override {
    if (address >= HOST_IMAGE_END) return false;
    region = {HOST_IMAGE_CODE_START, HOST_IMAGE_END};
    return true;
  }
  bool Read(uint32_t address, uint8_t* bytes, uint32_t size) const override {
    std::memcpy(bytes, Code_At(address), size);
    return true;
  }
};

// The start-up again and again, with or without the file of eleven rows.
void Start_Up_Repeatedly(benchmark::State& state, const char* name, bool with_file) {
  BenchServer server(name);
  if (!server.Started()) return state.SkipWithError("the plug-in did not start");
  if (with_file) {
    std::ofstream(address_file::FILE_NAME, std::ios::binary) << Lay_Moved_Functions();
  }
  const Tally before = Current_Tally();
  bool accepted = true;
  for (auto _ : state) accepted = server.Host().Set_Commands() && accepted;
  Report_Per_Iteration(state, before);
  if (!accepted) return state.SkipWithError("the plug-in refused the command table");
  server.Forget_Host_History();
  Expect_Count(state, "leaks", server.Finish().size(), 0);
}

void BM_Start_Up_Without_Address_File(benchmark::State& state) {
  Start_Up_Repeatedly(state, "start_up_plain", false);
}

void BM_Start_Up_With_Eleven_Scan_Rows(benchmark::State& state) {
  Start_Up_Repeatedly(state, "start_up_eleven_scans", true);
}

// The parser and the resolver alone over the file of eleven rows: every row
// binds.
void BM_Resolve_Eleven_Scan_Rows(benchmark::State& state) {
  BenchServer server("resolve_eleven_scans");
  if (!server.Started()) return state.SkipWithError("the plug-in did not start");
  const std::string file = Lay_Moved_Functions();
  const ImageView view;
  size_t bound = 0;
  for (auto _ : state) {
    address_file::Parser parser(0);
    address_file::Parse_Text(parser, file.data(), file.size(),
                             [](const address_file::LineResult&) {});
    address_file::Resolve_Section(parser.Kept(), view);
    bound = 0;
    for (size_t i = 0; i < parser.Kept().count; ++i) {
      bound += parser.Kept().rows[i].refusal == address_file::Refusal::NONE ? 1 : 0;
    }
    benchmark::DoNotOptimize(bound);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          (HOST_IMAGE_END - HOST_IMAGE_CODE_START));
  Expect_Count(state, "rows bound", bound, 11);
  Expect_Count(state, "leaks", server.Finish().size(), 0);
}

}  // namespace

BENCHMARK(BM_Start_Up_Without_Address_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Start_Up_With_Eleven_Scan_Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Resolve_Eleven_Scan_Rows)->Unit(benchmark::kMicrosecond);

}  // namespace bench
