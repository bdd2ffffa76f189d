// The vehicle script: its one event slot, its slot table and its registrant.
#include "idle/vehicle_check.h"

#include "host/host_handovers.h"
#include "idle/activity_events.h"
#include "idle/activity_hooks.h"
#include "scripts/script_imp_slots.h"

namespace {

// Getting into or out of a vehicle counts as activity of the occupant. The
// host names the occupant as the sender; the event goes to that soldier, not
// to the vehicle. Every other event to the vehicle is ignored.
void HOST_THISCALL Vehicle_Check_On_Custom_Event(ScriptImpClass* /*script*/, HostObject /*vehicle*/,
                                                 int code, int /*parameter*/, HostObject sender) {
  // Before an accepted table there is nothing to send with.
  if (!command_table_accepted) return;
  if (code == HOST_EVENT_VEHICLE_ENTERED || code == HOST_EVENT_VEHICLE_EXITED) {
    Send_Activity(sender, IDLE_EVENT_VEHICLE);
  }
}

// The base table with the vehicle script's own event slot in place.
constexpr ScriptSlotTable Vehicle_Check_Slots() {
  ScriptSlotTable slots = script_imp_slots;
  slots.observer.On_Custom_Event = &Vehicle_Check_On_Custom_Event;
  return slots;
}

constexpr ScriptSlotTable vehicle_check_slots = Vehicle_Check_Slots();

}  // namespace

Veld_AFK_Vehicle_Check::Veld_AFK_Vehicle_Check() : ScriptImpClass(&vehicle_check_slots) {}

// Static, never deleted; registered before the detector (scripts/script_factory.h).
__attribute__((init_priority(VEHICLE_CHECK_REGISTRATION))) ScriptRegistrant<Veld_AFK_Vehicle_Check>
    veld_afk_vehicle_check_registrant{"Veld_AFK_Vehicle_Check", ""};
