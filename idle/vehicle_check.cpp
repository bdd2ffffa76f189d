#include "idle/vehicle_check.h"

#include "idle/vehicle_activity.h"
#include "scripts/script_imp_slots.h"

namespace {

// The base table with the vehicle script's own event slot in place.
constexpr ScriptSlotTable Vehicle_Check_Slots() {
  ScriptSlotTable slots = script_imp_slots;
  slots.observer.On_Custom_Event = &Vehicle_Check_On_Custom_Event;
  return slots;
}

}  // namespace

constexpr ScriptSlotTable veld_afk_vehicle_check_slots = Vehicle_Check_Slots();

Veld_AFK_Vehicle_Check::Veld_AFK_Vehicle_Check() : ScriptImpClass(&veld_afk_vehicle_check_slots) {}
