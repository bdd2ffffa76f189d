// Veld_AFK_Vehicle_Check: the companion script on every vehicle, which tells
// the detector of a soldier that got into or out of it.
#pragma once

#include "scripts/script_factory.h"

struct Veld_AFK_Vehicle_Check : ScriptImpClass {
  Veld_AFK_Vehicle_Check();
};

static_assert(sizeof(Veld_AFK_Vehicle_Check) == sizeof(ScriptImpClass));

// The vehicle script's registrant: a static object, never deleted; its
// destructor unregisters it when the module is unloaded.
extern ScriptRegistrant<Veld_AFK_Vehicle_Check> veld_afk_vehicle_check_registrant;
