// The stand-in host's save operations themselves: called through the command
// table as the module calls them, they must answer a one-byte boolean with
// garbage above it and report every call out of order, so that the script
// state tests would see a module that misuses them.
#include "simhost/stand_in_state.h"
#include "tests/support/script_fixture.h"

namespace script_fixture {
namespace {

using simhost::SaveFile;
using simhost::StandIn;

using Open_Fn = uint32_t(HOST_CDECL*)(void* loader, uint32_t* id);
using Close_Fn = void(HOST_CDECL*)(void* loader);
using Begin_Fn = void(HOST_CDECL*)(void* saver, uint32_t id);
using Save_Micro_Fn = void(HOST_CDECL*)(void* saver, uint32_t id, uint32_t size, const void* data);

class SaveFileModel : public ScriptTest {
 protected:
  template <typename Fn>
  Fn At(uint32_t offset) {
    return reinterpret_cast<Fn>(host_.Table().Slot(offset));
  }
  Open_Fn Open_Load_Chunk() { return At<Open_Fn>(352); }
  Open_Fn Open_Load_Micro_Chunk() { return At<Open_Fn>(328); }
  Close_Fn Close_Load_Micro_Chunk() { return At<Close_Fn>(340); }
  Close_Fn Close_Load_Chunk() { return At<Close_Fn>(356); }
  Begin_Fn Begin_Save_Chunk() { return At<Begin_Fn>(344); }
  Save_Micro_Fn Save_Micro_Chunk() { return At<Save_Micro_Fn>(320); }
  Close_Fn End_Save_Chunk() { return At<Close_Fn>(348); }

  size_t Unexpected() {
    const size_t count = StandIn().call_log.Unexpected_Calls().size();
    StandIn().call_log.Clear();
    return count;
  }
};

TEST_F(SaveFileModel, OpensAnswerInTheLowByteOnly) {
  SaveFile file;
  file.Add_Chunk(0x63736176, {{4, {1}}});
  uint32_t id = 0;
  const uint32_t opened = Open_Load_Chunk()(file.Loader(), &id);
  EXPECT_EQ(opened & 0xFF, 1u);
  EXPECT_NE(opened >> 8, 0u);
  EXPECT_EQ(id, 0x63736176u);
  EXPECT_EQ(Open_Load_Micro_Chunk()(file.Loader(), &id) & 0xFF, 1u);
  EXPECT_EQ(id, 4u);
  Close_Load_Micro_Chunk()(file.Loader());
  const uint32_t none = Open_Load_Micro_Chunk()(file.Loader(), &id);
  EXPECT_EQ(none & 0xFF, 0u);
  EXPECT_NE(none >> 8, 0u) << "false must not read as zero in the whole register";
  Close_Load_Chunk()(file.Loader());
  EXPECT_EQ(Open_Load_Chunk()(file.Loader(), &id) & 0xFF, 0u);
  EXPECT_EQ(Unexpected(), 0u);
}

TEST_F(SaveFileModel, CallsOutOfOrderOrOnNoFileAreReported) {
  SaveFile file;
  file.Add_Chunk(1, {{2, {}}});
  uint32_t id = 0;
  int not_a_file = 0;

  Close_Load_Chunk()(file.Loader());  // nothing open
  EXPECT_EQ(Unexpected(), 1u);
  Close_Load_Micro_Chunk()(file.Loader());
  EXPECT_EQ(Unexpected(), 1u);
  Open_Load_Micro_Chunk()(file.Loader(), &id);  // no chunk open
  EXPECT_EQ(Unexpected(), 1u);
  Open_Load_Chunk()(&not_a_file, &id);
  EXPECT_EQ(Unexpected(), 1u);

  Open_Load_Chunk()(file.Loader(), &id);
  Open_Load_Micro_Chunk()(file.Loader(), &id);
  Close_Load_Chunk()(file.Loader());  // its micro-chunk is still open
  EXPECT_EQ(Unexpected(), 1u);
  Close_Load_Micro_Chunk()(file.Loader());
  Close_Load_Chunk()(file.Loader());
  EXPECT_EQ(Unexpected(), 0u);

  Save_Micro_Chunk()(file.Saver(), 1, 4, &id);  // no chunk being written
  EXPECT_EQ(Unexpected(), 1u);
  End_Save_Chunk()(file.Saver());
  EXPECT_EQ(Unexpected(), 1u);
  Begin_Save_Chunk()(file.Saver(), 1);
  Begin_Save_Chunk()(file.Saver(), 2);  // one is open already
  EXPECT_EQ(Unexpected(), 1u);
  End_Save_Chunk()(file.Saver());
  EXPECT_EQ(Unexpected(), 0u);
}

// A caller that took the garbage for true would open forever; the model ends
// that run with a real zero and reports it.
TEST_F(SaveFileModel, ARunawayOpenerIsStoppedAndReported) {
  SaveFile file;
  uint32_t id = 0;
  int opens = 0;
  while (Open_Load_Chunk()(file.Loader(), &id) != 0 && opens < 100) ++opens;
  EXPECT_LT(opens, 100);
  EXPECT_EQ(Unexpected(), 1u);
}

}  // namespace
}  // namespace script_fixture
