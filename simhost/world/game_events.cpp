/*
 * Plays game events against the world and the module. A spawn adds the object to the world before
 * announcing it, since the object's view slots answer only for addresses the world knows. Vehicle
 * events go through the attached scripts, chat through the module's export and purchases through
 * the extension library.
 */
#include "simhost/world/game_events.h"

#include <vector>

#include "simhost/scripts/attached_scripts.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"

namespace simhost {

namespace {
constexpr int HOST_EVENT_VEHICLE_ENTERED = 1000000028;
constexpr int HOST_EVENT_VEHICLE_EXITED = 1000000029;
constexpr int CHAT_TO_EVERYONE = -1;
}  // namespace

void Announce_Object(Host& host, HostObject object) { host.Extension().Create_Object(object); }

HostObject Spawn_Soldier(Host& host, int player_id, Vector3 position, float facing) {
  HostObject soldier = StandIn().world.Add_Soldier(player_id, position, facing);
  Announce_Object(host, soldier);
  return soldier;
}

HostObject Spawn_Vehicle(Host& host, int team, Vector3 position, float facing) {
  HostObject vehicle = StandIn().world.Add_Vehicle(team, position, facing);
  Announce_Object(host, vehicle);
  return vehicle;
}

void Remove_From_Game(Host& /*host*/, HostObject object) {
  AttachedScripts& scripts = StandIn().attached_scripts;
  if (scripts.Bound()) {
    // A copy, because detaching can lead a script to request its own destruction, which changes
    // the object's list during the loop.
    const std::vector<void*> on_object = StandIn().world.Scripts_On(object);
    for (void* script : on_object) {
      // An earlier detach may already have destroyed a later script in the copy, so each is
      // checked again before its slot is called.
      if (scripts.Holds(script)) scripts.Caller().Detach_From(script, object);
    }
  }
  StandIn().world.Remove_Object(object);
}

void Enter_Vehicle(Host& /*host*/, HostObject occupant, HostObject vehicle) {
  StandIn().attached_scripts.Deliver_Custom(vehicle, HOST_EVENT_VEHICLE_ENTERED, 0, occupant);
}

void Exit_Vehicle(Host& /*host*/, HostObject occupant, HostObject vehicle) {
  StandIn().attached_scripts.Deliver_Custom(vehicle, HOST_EVENT_VEHICLE_EXITED, 0, occupant);
}

void Chat(Host& host, int player_id, const std::u16string& message, int type) {
  auto chat = host.Plugin().Export_As<Orvex_Chat_Hook_Fn>("Orvex_Chat_Hook");
  // A module without this export simply gets no chat.
  if (chat != nullptr)
    chat(player_id, type, reinterpret_cast<const uint16_t*>(message.c_str()), CHAT_TO_EVERYONE);
}

void Purchase(Host& host, PurchaseKind kind, HostObject buyer) {
  host.Extension().Purchase(kind, buyer);
}

}  // namespace simhost
