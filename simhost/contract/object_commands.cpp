// The command table's object operations: position, facing, liveness, team,
// distance and player control, answering from the game world. All cdecl.
#include <cmath>

#include "simhost/contract/command_table_model.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"

namespace simhost {

namespace {

// A one-byte boolean's answer: the low byte is the answer, the bytes above it
// are garbage, as a host compiled to return a bool in AL may leave them.
constexpr uint32_t BOOLEAN_GARBAGE = 0xBADBAD00;

// An empty or unknown handle is at the origin.
Vector3 HOST_CDECL Get_Object_Position(HostObject object) {
  StandIn().call_log.Record("Get_Object_Position", {Word(object)});
  const GameObjectModel* model = StandIn().world.Object_At(object);
  return model != nullptr ? model->position : EMPTY_HANDLE_POSITION;
}

float HOST_CDECL Get_Object_Facing(HostObject object) {
  StandIn().call_log.Record("Get_Object_Facing", {Word(object)});
  const GameObjectModel* model = StandIn().world.Object_At(object);
  return model != nullptr ? model->facing : 0.0f;
}

// Accepts the empty handle; a live object answers 0x100.
uint32_t HOST_CDECL Is_Live_Object(HostObject object) {
  StandIn().call_log.Record("Is_Live_Object", {Word(object)});
  return StandIn().world.Answer_Is_Live(object);
}

int HOST_CDECL Get_Object_Team(HostObject object) {
  StandIn().call_log.Record("Get_Object_Team", {Word(object)});
  const GameObjectModel* model = StandIn().world.Object_At(object);
  return model != nullptr ? model->team : 0;
}

// Recorded with the six coordinates, first point first.
float HOST_CDECL Get_Point_Distance(const Vector3& first, const Vector3& second) {
  StandIn().call_log.Record("Get_Point_Distance", {Word(first.x), Word(first.y), Word(first.z),
                                                   Word(second.x), Word(second.y), Word(second.z)});
  const float dx = first.x - second.x;
  const float dy = first.y - second.y;
  const float dz = first.z - second.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

uint32_t HOST_CDECL Is_Player_Controlled(HostObject object) {
  StandIn().call_log.Record("Is_Player_Controlled", {Word(object)});
  const GameObjectModel* model = StandIn().world.Object_At(object);
  // Answered for a removed object too: the liveness check is the caller's.
  const bool controlled = model != nullptr && model->player_controlled;
  return BOOLEAN_GARBAGE | (controlled ? 1u : 0u);
}

// Byte offsets of the slots in the host's command table.
constexpr uint32_t SLOT_GET_OBJECT_POSITION = 64;
constexpr uint32_t SLOT_GET_OBJECT_FACING = 72;
constexpr uint32_t SLOT_IS_LIVE_OBJECT = 108;
constexpr uint32_t SLOT_GET_OBJECT_TEAM = 248;
constexpr uint32_t SLOT_GET_POINT_DISTANCE = 256;
constexpr uint32_t SLOT_IS_PLAYER_CONTROLLED = 280;

}  // namespace

void Install_Object_Commands(CommandTableModel& table) {
  table.Set_Slot(SLOT_GET_OBJECT_POSITION, reinterpret_cast<void*>(&Get_Object_Position));
  table.Set_Slot(SLOT_GET_OBJECT_FACING, reinterpret_cast<void*>(&Get_Object_Facing));
  table.Set_Slot(SLOT_IS_LIVE_OBJECT, reinterpret_cast<void*>(&Is_Live_Object));
  table.Set_Slot(SLOT_GET_OBJECT_TEAM, reinterpret_cast<void*>(&Get_Object_Team));
  table.Set_Slot(SLOT_GET_POINT_DISTANCE, reinterpret_cast<void*>(&Get_Point_Distance));
  table.Set_Slot(SLOT_IS_PLAYER_CONTROLLED, reinterpret_cast<void*>(&Is_Player_Controlled));
}

}  // namespace simhost
