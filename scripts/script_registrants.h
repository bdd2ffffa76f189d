// The module's two script types, registered while the module is loaded.
#pragma once

#include "idle/stillmark_detector.h"
#include "idle/vehicle_check.h"
#include "scripts/script_factory.h"

// Static objects, never deleted: their destructors unregister them when the
// module is unloaded.
extern ScriptRegistrant<Veld_AFK_Vehicle_Check> veld_afk_vehicle_check_registrant;
extern ScriptRegistrant<Veld_Stillmark> veld_stillmark_registrant;
