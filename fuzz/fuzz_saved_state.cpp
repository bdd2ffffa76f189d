// Saved-state chunks through a script's save and load slots (21 and 22) and
// the host's save operations in the command table. A script of the module's
// test build is given saved variables (its internals export adds them, as a
// script type with saved state would), then loads a save file made from the
// input, then saves itself, and a second script like it loads that save.
//
// Input: one byte with the number of variables (0 to 7), two bytes for each
// (its id from a small set, so that ids repeat, and its size, 0 to 63), then
// chunks until the input ends: a byte choosing the chunk's id (the saved
// state's own, another, or four bytes from the input), a byte with its
// number of micro-chunks (0 to 7), and for each a byte choosing its id, a
// byte with its length and that many bytes.
//
// Expected, as the host's loader reads: every chunk opened and closed in
// turn; in a chunk of the saved state's id, each micro-chunk's bytes go to
// the variables of its id in list order, each taking what is left of them up
// to its size; nothing outside a variable is written; a save is one chunk of
// the saved state's id with one micro-chunk per variable, in list order.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_server.h"
#include "fuzz/fuzz_target.h"
#include "simhost/scripts/module_script_caller.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/save_file.h"
#include "tests/probe/internals.h"

namespace {

// The chunk a script saves its variables under: "csav".
constexpr uint32_t SAVED_STATE_CHUNK = 0x63736176;
constexpr uint32_t OTHER_CHUNK = 0x6F746872;
constexpr uint32_t VARIABLE_IDS[] = {1, 2, 3, 0x80000000u};
constexpr uint8_t UNWRITTEN = 0xC3;

fuzz::FuzzServer& Server() {
  static fuzz::FuzzServer* server = [] {
    fuzz::ServerOptions options;
    options.test_build = true;
    return new fuzz::FuzzServer(options);
  }();
  return *server;
}

const StillmarkInternals& Internals() {
  static const StillmarkInternals* internals =
      Server().Host().Plugin().Export_As<Stillmark_Internals_Fn>("Stillmark_Internals")();
  return *internals;
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
  bool More() const { return at_ < end_; }
  uint8_t Byte() { return at_ < end_ ? *at_++ : 0; }
  uint32_t Word() {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(Byte()) << (8 * i);
    return word;
  }
  std::vector<uint8_t> Bytes(size_t count) {
    const size_t taken = std::min(count, static_cast<size_t>(end_ - at_));
    std::vector<uint8_t> bytes(at_, at_ + taken);
    at_ += taken;
    return bytes;
  }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
};

struct Variable {
  uint32_t id;
  std::vector<uint8_t> expected;  // what the variable must hold
  std::unique_ptr<uint8_t[]> data;
  size_t size;
};

// Variables of these ids and sizes, each in a block of exactly its size.
std::vector<Variable> Make_Variables(const std::vector<std::pair<uint32_t, size_t>>& layout) {
  std::vector<Variable> variables;
  for (const auto& [id, size] : layout) {
    Variable variable{id, std::vector<uint8_t>(size, UNWRITTEN),
                      std::unique_ptr<uint8_t[]>(new uint8_t[size ? size : 1]), size};
    std::memset(variable.data.get(), UNWRITTEN, size);
    variables.push_back(std::move(variable));
  }
  return variables;
}

void* Script_With(const std::vector<Variable>& variables) {
  const simhost::ModuleScriptCaller& caller = simhost::StandIn().attached_scripts.Caller();
  void* script = caller.Create("Veld_Stillmark");
  fuzz::Expect(script != nullptr, "no detector script");
  for (const Variable& variable : variables) {
    fuzz::Expect(Internals().Add_Saved_Variable(script, variable.data.get(),
                                                static_cast<uint32_t>(variable.size), variable.id),
                 "no block for a saved variable");
  }
  return script;
}

// What the host's loader hands each variable from the file.
void Expect_Loaded(std::vector<Variable>& variables, const simhost::SaveFile& file) {
  for (const simhost::SaveChunk& chunk : file.Chunks()) {
    if (chunk.id != SAVED_STATE_CHUNK) continue;
    for (const simhost::SaveMicroChunk& micro : chunk.micro_chunks) {
      size_t offset = 0;
      for (Variable& variable : variables) {
        if (variable.id != micro.id) continue;
        const size_t count = std::min(variable.size, micro.bytes.size() - offset);
        if (count != 0) std::memcpy(variable.expected.data(), micro.bytes.data() + offset, count);
        offset += count;
      }
    }
  }
}

void Load_And_Check(std::vector<Variable>& variables, simhost::SaveFile& file, const char* what) {
  const simhost::ModuleScriptCaller& caller = simhost::StandIn().attached_scripts.Caller();
  void* script = Script_With(variables);
  file.Rewind();
  caller.Load_State(script, file);
  fuzz::Expect(!file.Chunk_Open() && !file.Micro_Chunk_Open(),
               std::string(what) + ": the load left a chunk open");
  Expect_Loaded(variables, file);
  for (size_t i = 0; i < variables.size(); ++i) {
    const Variable& variable = variables[i];
    const std::string got(reinterpret_cast<const char*>(variable.data.get()), variable.size);
    const std::string expected(variable.expected.begin(), variable.expected.end());
    fuzz::Expect_Same_Text(got, expected,
                           std::string(what) + ": variable " + std::to_string(i) + " (id " +
                               std::to_string(variable.id) + ", " + std::to_string(variable.size) +
                               " bytes)");
  }
  caller.Destroy(script);
}

// One input, inside the server's directory.
void Play(fuzz::FuzzServer& /*server*/, const uint8_t* data, size_t size) {
  Internals();
  const uint64_t live_before = fuzz::Live_Host_Blocks();
  const simhost::ModuleScriptCaller& caller = simhost::StandIn().attached_scripts.Caller();

  Reader input(data, size);
  std::vector<std::pair<uint32_t, size_t>> layout;
  const size_t count = input.Byte() % 8;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t id = VARIABLE_IDS[input.Byte() % 4];
    layout.emplace_back(id, input.Byte() % 64);
  }
  simhost::SaveFile file;
  while (input.More()) {
    const uint8_t kind = input.Byte() % 3;
    const uint32_t id = kind == 0 ? SAVED_STATE_CHUNK : kind == 1 ? OTHER_CHUNK : input.Word();
    std::vector<simhost::SaveMicroChunk> micro_chunks(input.Byte() % 8);
    for (simhost::SaveMicroChunk& micro : micro_chunks) {
      micro.id = VARIABLE_IDS[input.Byte() % 4];
      micro.bytes = input.Bytes(input.Byte());
    }
    file.Add_Chunk(id, std::move(micro_chunks));
  }

  std::vector<Variable> loaded = Make_Variables(layout);
  Load_And_Check(loaded, file, "the input's save");

  // The state saved again, and loaded into a script like it.
  void* saver = Script_With(loaded);
  simhost::SaveFile saved;
  caller.Save_State(saver, saved);
  caller.Destroy(saver);
  fuzz::Expect(!saved.Writing() && saved.Chunks().size() == 1 &&
                   saved.Chunks()[0].id == SAVED_STATE_CHUNK &&
                   saved.Chunks()[0].micro_chunks.size() == loaded.size(),
               "a save is not one chunk of the saved state with a micro-chunk per variable");
  for (size_t i = 0; i < loaded.size(); ++i) {
    const simhost::SaveMicroChunk& micro = saved.Chunks()[0].micro_chunks[i];
    const std::vector<uint8_t> held(loaded[i].data.get(), loaded[i].data.get() + loaded[i].size);
    fuzz::Expect(micro.id == loaded[i].id && micro.bytes == held,
                 "the save's micro-chunk " + std::to_string(i) + " is not its variable");
  }
  std::vector<Variable> reloaded = Make_Variables(layout);
  Load_And_Check(reloaded, saved, "the saved state loaded again");

  fuzz::Expect_Sound_Host("a load of this save", live_before);
}

}  // namespace

STILLMARK_FUZZ_TARGET(Server, Play)
