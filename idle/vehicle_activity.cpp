#include "idle/vehicle_activity.h"

#include "idle/activity_events.h"
#include "idle/activity_hooks.h"

// The host names the occupant as the sender; the event goes to that soldier,
// not to the vehicle. Every other event to the vehicle is ignored.
void HOST_THISCALL Vehicle_Check_On_Custom_Event(ScriptImpClass* /*self*/, HostObject /*vehicle*/,
                                                 int code, int /*parameter*/, HostObject sender) {
  if (code == HOST_EVENT_VEHICLE_ENTERED || code == HOST_EVENT_VEHICLE_EXITED) {
    Send_Activity(sender, IDLE_EVENT_VEHICLE);
  }
}
