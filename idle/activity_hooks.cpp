#include "idle/activity_hooks.h"

#include "host/accessors.h"
#include "host/host_handovers.h"
#include "idle/activity_events.h"
#include "idle/settings_reload.h"

namespace {

constexpr const char* DETECTOR_SCRIPT = "Veld_Stillmark";
constexpr const char* VEHICLE_SCRIPT = "Veld_AFK_Vehicle_Check";

// The host object's slot 10: non-empty for a vehicle.
bool Is_Vehicle(HostObject object) { return Vehicle_View(object) != nullptr; }

bool Is_Live(HostObject object) {
  return commands->Is_Live_Object(object) != 0 && object != nullptr;
}

}  // namespace

void Send_Activity(HostObject soldier, int code) {
  commands->Send_Object_Custom(soldier, soldier, code, 0, 0.0f);
}

// A human player's soldier gets one detector; every vehicle, whoever owns it,
// gets one companion script. The host is asked about player control before
// the handle itself is tested.
void HOST_CDECL Handle_Object_Created(void* /*data*/, HostObject object) {
  // Only after an accepted table; see Handle_Chat.
  if (!command_table_accepted) return;
  if (commands->Is_Player_Controlled(object)) {
    if (!Is_Live(object)) return;
    // The settings for the map this soldier plays on, before its detector starts.
    Reload_Settings_On_Map_Change();
    if (Object_Has_Script(object, DETECTOR_SCRIPT)) return;
    commands->Attach_Object_Script(object, DETECTOR_SCRIPT, "");
    return;
  }
  if (!Is_Live(object)) return;
  if (!Is_Vehicle(object)) return;
  if (Object_Has_Script(object, VEHICLE_SCRIPT)) return;
  commands->Attach_Object_Script(object, VEHICLE_SCRIPT, "");
}

void HOST_CDECL Handle_Purchase(void* /*first*/, HostObject purchaser) {
  if (!command_table_accepted) return;
  Send_Activity(purchaser, IDLE_EVENT_PURCHASE);
}

// Every chat message counts, whatever its kind or text; a player without a
// soldier still sends, to no object. The host calls the chat export by name,
// so it can come before any table was accepted, or after a refused one: then
// there is no table the module trusts, and the message is left alone.
void Handle_Chat(int player_id) {
  if (!command_table_accepted) return;
  Send_Activity(Player_Object_Of(Find_Player_Record(player_id)), IDLE_EVENT_CHAT);
}
