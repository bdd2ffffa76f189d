// What happens in a game, as the host makes it happen: each event changes the
// world and calls the module the way the server would (the object-create
// hooks, the purchase monitors, the chat export, vehicle events to the
// vehicle's scripts, scripts detached when their object goes).
#pragma once

#include <string>

#include "host/host_types.h"
#include "simhost/host.h"
#include "simhost/process/extension_library.h"

namespace simhost {

// A new soldier for the player, announced to every object-create hook.
HostObject Spawn_Soldier(Host& host, int player_id, Vector3 position = {}, float facing = 0.0f);
// A new vehicle, announced to every object-create hook.
HostObject Spawn_Vehicle(Host& host, int team, Vector3 position = {}, float facing = 0.0f);
// Any other new object, announced the same way.
void Announce_Object(Host& host, HostObject object);

// The object leaves the game: each of the module's scripts on it is detached
// (slot 3), which asks the host to destroy it; the host destroys it and drops
// its timers; then the object is taken out of the world.
void Remove_From_Game(Host& host, HostObject object);

// The occupant gets into or out of the vehicle: the host sends
// 1000000028 / 1000000029 to every script on the vehicle, the occupant as sender.
void Enter_Vehicle(Host& host, HostObject occupant, HostObject vehicle);
void Exit_Vehicle(Host& host, HostObject occupant, HostObject vehicle);

// A chat message: the module's Orvex_Chat_Hook with the player ID first, then
// the further arguments the host passes (message type, text, receiver).
void Chat(Host& host, int player_id, const std::u16string& message, int type = 0);

// A purchase by the buyer, through the kept purchase monitors of that kind.
void Purchase(Host& host, PurchaseKind kind, HostObject buyer);

}  // namespace simhost
