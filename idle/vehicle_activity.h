// The companion script's one event slot: getting into or out of a vehicle
// counts as activity of the occupant.
#pragma once

#include "host/host_types.h"

struct Veld_AFK_Vehicle_Check;

void HOST_THISCALL Vehicle_Check_On_Custom_Event(Veld_AFK_Vehicle_Check* self, HostObject vehicle,
                                                 int code, int parameter, HostObject sender);
