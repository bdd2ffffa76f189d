// The stand-in host's object operations at their command-table offsets, as the
// accessors and their later callers rely on them: a live object as 0x100, a
// one-byte boolean with garbage above it, a position for every handle.
#include <cmath>

#include "tests/support/accessor_fixture.h"

namespace accessor_fixture {
namespace {

template <typename Fn>
Fn Slot_At(simhost::Host& host, uint32_t offset) {
  return reinterpret_cast<Fn>(host.Table().Slot(offset));
}

using Position_Fn = Vector3(HOST_CDECL*)(HostObject);
using Facing_Fn = float(HOST_CDECL*)(HostObject);
using Word_Fn = uint32_t(HOST_CDECL*)(HostObject);
using Team_Fn = int(HOST_CDECL*)(HostObject);
using Distance_Fn = float(HOST_CDECL*)(const Vector3&, const Vector3&);

TEST_F(AccessorTest, ObjectOperationsAnswerFromTheWorldAtTheirOffsets) {
  world.Add_Player(7, "Kestrel", 1);
  HostObject soldier = world.Add_Soldier(7, {1.0f, 2.0f, 3.0f}, 1.5f);
  HostObject bot = world.Add_Bot_Soldier(0, {-4.0f, 0.0f, 8.0f}, -0.25f);
  HostObject removed = world.Add_Vehicle(1);
  world.Remove_Object(removed);

  auto position = Slot_At<Position_Fn>(*host, 64);
  auto facing = Slot_At<Facing_Fn>(*host, 72);
  auto live = Slot_At<Word_Fn>(*host, 108);
  auto team = Slot_At<Team_Fn>(*host, 248);
  auto distance = Slot_At<Distance_Fn>(*host, 256);
  auto controlled = Slot_At<Word_Fn>(*host, 280);

  const Vector3 at = position(soldier);
  EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{1.0f, 2.0f, 3.0f}));
  // The empty handle is at the origin, a place a building may stand.
  const Vector3 empty = position(nullptr);
  EXPECT_EQ((std::vector<float>{empty.x, empty.y, empty.z}),
            (std::vector<float>{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(facing(bot), -0.25f);
  EXPECT_EQ(team(soldier), 1);
  EXPECT_EQ(team(bot), 0);

  EXPECT_EQ(live(soldier), 0x100u);
  EXPECT_EQ(live(nullptr), 0u);
  EXPECT_EQ(live(removed), 0u);

  // The answer is the low byte; the bytes above it are never zero.
  EXPECT_EQ(controlled(soldier) & 0xFFu, 1u);
  EXPECT_EQ(controlled(bot) & 0xFFu, 0u);
  EXPECT_NE(controlled(bot) & ~0xFFu, 0u);

  EXPECT_EQ(distance({0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 12.0f}), 13.0f);
  EXPECT_EQ(distance(position(soldier), position(bot)), std::sqrt(25.0f + 4.0f + 25.0f));
}

}  // namespace
}  // namespace accessor_fixture
