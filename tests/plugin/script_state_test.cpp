// A script's saved state against the host's save file: the exact sequence of
// chunk operations for saving and loading, chunks and micro-chunks it does
// not know, and variables that share an id.
#include <array>

#include "simhost/stand_in_state.h"
#include "tests/support/script_fixture.h"

namespace script_fixture {
namespace {

using simhost::SaveChunk;
using simhost::SaveFile;
using simhost::SaveMicroChunk;
using simhost::StandIn;
using Names = std::vector<std::string>;
using Words = std::vector<uint32_t>;

constexpr uint32_t CSAV = 0x63736176;
constexpr uint32_t OTHER_CHUNK = 0x6F746872;

// The call's parentheses keep the commas of a byte list away from the preprocessor, so a list can
// stand as one argument of EXPECT_EQ.
std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> bytes) { return bytes; }

// Gives each test a newly created script in script_ and destroys it before the base fixture is
// torn down.
class ScriptState : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    script_ = scripts_.Create("Veld_Stillmark");
    // A fatal failure here keeps the test body from running, so the tests use script_ without
    // checking it again.
    ASSERT_NE(script_, nullptr);
  }
  void TearDown() override {
    scripts_.Destroy(script_);
    ScriptTest::TearDown();
  }

  // The host is handed this very address when saving and loading, as the tests below check, so
  // data must outlive those calls. The size is in bytes and may be smaller than the variable.
  void Add_Variable(void* data, uint32_t size, uint32_t id) {
    ASSERT_TRUE(internals_->Add_Saved_Variable(script_, data, size, id));
  }

  void Load(SaveFile& file) {
    // Drops the calls made while the test was set up, so that the log holds those of the load
    // alone and can be compared whole.
    StandIn().call_log.Clear();
    scripts_.Load_State(script_, file);
  }

  void* script_ = nullptr;
};

TEST_F(ScriptState, SavingWithoutVariablesWritesAnEmptyChunk) {
  SaveFile file;
  StandIn().call_log.Clear();
  scripts_.Save_State(script_, file);

  const auto& calls = StandIn().call_log.Calls();
  // Fatal, because the indexes into calls below rely on there being two entries.
  ASSERT_EQ(StandIn().call_log.Names(), (Names{"Begin_Save_Chunk", "End_Save_Chunk"}));
  EXPECT_EQ(calls[0].words, (Words{Word_Of(file.Saver()), CSAV}));
  EXPECT_EQ(calls[1].words, (Words{Word_Of(file.Saver())}));
  ASSERT_EQ(file.Chunks().size(), 1u);
  EXPECT_EQ(file.Chunks()[0].id, CSAV);
  EXPECT_TRUE(file.Chunks()[0].micro_chunks.empty());
}

TEST_F(ScriptState, SavingWritesOneMicroChunkPerVariableInListOrder) {
  // Four different bytes, so that the saved order shows: the lowest byte, 0x44, comes first.
  uint32_t health = 0x11223344;
  std::array<uint8_t, 3> flags = {1, 0, 1};
  uint32_t shared = 0xCAFE;
  Add_Variable(&health, 4, 5);
  Add_Variable(flags.data(), 3, 9);
  // Only two of the four bytes are registered, so 0x0000CAFE is saved as FE CA and the upper half
  // stays out of the file.
  Add_Variable(&shared, 2, 5);  // a second variable under the same id
  SaveFile file;
  StandIn().call_log.Clear();
  scripts_.Save_State(script_, file);

  const uint32_t saver = Word_Of(file.Saver());
  const auto& calls = StandIn().call_log.Calls();
  ASSERT_EQ(StandIn().call_log.Names(),
            (Names{"Begin_Save_Chunk", "Save_Micro_Chunk", "Save_Micro_Chunk", "Save_Micro_Chunk",
                   "End_Save_Chunk"}));
  // The words of a micro-chunk save are the saver, the id, the size and the variable's address. No
  // copy is made on the way to the host.
  EXPECT_EQ(calls[1].words, (Words{saver, 5, 4, Word_Of(&health)}));
  EXPECT_EQ(calls[2].words, (Words{saver, 9, 3, Word_Of(flags.data())}));
  EXPECT_EQ(calls[3].words, (Words{saver, 5, 2, Word_Of(&shared)}));
  ASSERT_EQ(file.Chunks().size(), 1u);
  const auto& micro = file.Chunks()[0].micro_chunks;
  ASSERT_EQ(micro.size(), 3u);
  EXPECT_EQ(micro[0].bytes, Bytes({0x44, 0x33, 0x22, 0x11}));
  EXPECT_EQ(micro[1].bytes, Bytes({1, 0, 1}));
  EXPECT_EQ(micro[2].bytes, Bytes({0xFE, 0xCA}));
}

// One save file and the calls that loading it must make, in order.
struct LoadCase {
  const char* what;
  std::vector<SaveChunk> chunks;
  Names calls;
};

TEST_F(ScriptState, LoadingOpensEveryChunkAndClosesWhatItOpened) {
  uint32_t variable = 0;
  Add_Variable(&variable, 4, 1);
  // Each list ends with an Open_Load_Chunk that finds nothing, which is what ends the load.
  // Micro-chunks end the same way: an empty chunk of the script's own still takes one
  // Open_Load_Micro_Chunk, and as that opens nothing, no micro-chunk close follows it.
  const LoadCase cases[] = {
      {"no chunk", {}, {"Open_Load_Chunk"}},
      {"an empty chunk of its own",
       {{CSAV, {}}},
       {"Open_Load_Chunk", "Open_Load_Micro_Chunk", "Close_Load_Chunk", "Open_Load_Chunk"}},
      {"another chunk, closed unread",
       {{OTHER_CHUNK, {{1, Bytes({9, 9, 9, 9})}}}},
       {"Open_Load_Chunk", "Close_Load_Chunk", "Open_Load_Chunk"}},
      {"an unknown micro-chunk, closed unread",
       {{CSAV, {{77, Bytes({9, 9, 9, 9})}}}},
       {"Open_Load_Chunk", "Open_Load_Micro_Chunk", "Close_Load_Micro_Chunk",
        "Open_Load_Micro_Chunk", "Close_Load_Chunk", "Open_Load_Chunk"}},
      {"two chunks of its own",
       {{CSAV, {}}, {CSAV, {}}},
       {"Open_Load_Chunk", "Open_Load_Micro_Chunk", "Close_Load_Chunk", "Open_Load_Chunk",
        "Open_Load_Micro_Chunk", "Close_Load_Chunk", "Open_Load_Chunk"}},
  };
  for (const LoadCase& load : cases) {
    SCOPED_TRACE(load.what);
    // Each case has its own file, but the script and its one variable, id 1, serve them all.
    SaveFile file;
    for (const SaveChunk& chunk : load.chunks) file.Add_Chunk(chunk.id, chunk.micro_chunks);
    Load(file);
    EXPECT_EQ(StandIn().call_log.Names(), load.calls);
    for (const auto& call : StandIn().call_log.Calls()) {
      EXPECT_EQ(call.words.at(0), Word_Of(file.Loader())) << call.name;
    }
    EXPECT_EQ(variable, 0u) << "nothing of the variable's was read";
    // The names show the closes in the right places; this checks the state they leave behind in
    // the file.
    EXPECT_FALSE(file.Chunk_Open());
  }
}

TEST_F(ScriptState, EveryVariableWithTheMicroChunksIdIsServed) {
  uint32_t first = 0;
  std::array<uint8_t, 2> second = {0, 0};
  std::array<uint8_t, 2> third = {0, 0};
  Add_Variable(&first, 4, 1);
  Add_Variable(second.data(), 2, 2);
  Add_Variable(third.data(), 2, 2);
  SaveFile file;
  // This micro-chunk has the id of second and third, but lies in a chunk that is not the script's.
  // If the chunk's id were ignored, 0xEE would turn up in them.
  file.Add_Chunk(OTHER_CHUNK, {{2, Bytes({0xEE, 0xEE})}});
  file.Add_Chunk(CSAV, {{1, Bytes({0x78, 0x56, 0x34, 0x12})},
                        {99, Bytes({0xDD})},
                        {2, Bytes({0xAB, 0xCD, 0xEF, 0x01})}});
  Load(file);

  EXPECT_EQ(StandIn().call_log.Names(),
            (Names{"Open_Load_Chunk", "Close_Load_Chunk",                                       //
                   "Open_Load_Chunk",                                                           //
                   "Open_Load_Micro_Chunk", "Load_Micro_Chunk_Data", "Close_Load_Micro_Chunk",  //
                   "Open_Load_Micro_Chunk", "Close_Load_Micro_Chunk",                           //
                   "Open_Load_Micro_Chunk", "Load_Micro_Chunk_Data", "Load_Micro_Chunk_Data",   //
                   "Close_Load_Micro_Chunk",                                                    //
                   "Open_Load_Micro_Chunk", "Close_Load_Chunk", "Open_Load_Chunk"}));
  const auto& calls = StandIn().call_log.Calls();
  const uint32_t loader = Word_Of(file.Loader());
  // Call 4 is the single read for id 1; calls 9 and 10 are the two reads for id 2, made between
  // one open and one close, in the order the variables were added.
  EXPECT_EQ(calls[4].words, (Words{loader, 4, Word_Of(&first)}));
  EXPECT_EQ(calls[9].words, (Words{loader, 2, Word_Of(second.data())}));
  EXPECT_EQ(calls[10].words, (Words{loader, 2, Word_Of(third.data())}));
  // The bytes 78 56 34 12 are copied as they stand and read as a little-endian number.
  EXPECT_EQ(first, 0x12345678u);
  EXPECT_EQ(second, (std::array<uint8_t, 2>{0xAB, 0xCD}));
  // The host reads a micro-chunk as a stream: each read takes the next bytes.
  EXPECT_EQ(third, (std::array<uint8_t, 2>{0xEF, 0x01}));
}

TEST_F(ScriptState, WhatOneScriptSavesAnotherLoads) {
  uint32_t count = 41;
  float facing = 1.5f;
  Add_Variable(&count, 4, 10);
  Add_Variable(&facing, 4, 11);
  SaveFile file;
  scripts_.Save_State(script_, file);

  void* restored = scripts_.Create("Veld_Stillmark");
  ASSERT_NE(restored, nullptr);
  uint32_t restored_count = 0;
  float restored_facing = 0.0f;
  // Added in the opposite order to the saving script, so the values come out right only if they
  // are matched by id and not by position.
  ASSERT_TRUE(internals_->Add_Saved_Variable(restored, &restored_facing, 4, 11));
  ASSERT_TRUE(internals_->Add_Saved_Variable(restored, &restored_count, 4, 10));
  // The same file object was just written to, so it is rewound before it is read.
  file.Rewind();
  scripts_.Load_State(restored, file);
  EXPECT_EQ(restored_count, 41u);
  EXPECT_EQ(restored_facing, 1.5f);
  // The fixture destroys only script_, so the second script is destroyed here.
  scripts_.Destroy(restored);
}

}  // namespace
}  // namespace script_fixture
