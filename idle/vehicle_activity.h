// The companion script's one event slot: getting into or out of a vehicle
// counts as activity of the occupant.
#pragma once

#include "host/host_types.h"
#include "scripts/script_slots.h"

void HOST_THISCALL Vehicle_Check_On_Custom_Event(ScriptImpClass* self, HostObject vehicle, int code,
                                                 int parameter, HostObject sender);
