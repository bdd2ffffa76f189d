// Veld_AFK_Vehicle_Check: the companion script on every vehicle, which tells
// the detector of a soldier that got into or out of it.
#pragma once

#include "scripts/script_imp.h"

struct Veld_AFK_Vehicle_Check : ScriptImpClass {
  Veld_AFK_Vehicle_Check();
};

// The vehicle script's slot table.
extern const ScriptSlotTable veld_afk_vehicle_check_slots;

static_assert(sizeof(Veld_AFK_Vehicle_Check) == sizeof(ScriptImpClass));
