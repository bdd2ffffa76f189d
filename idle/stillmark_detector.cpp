#include "idle/stillmark_detector.h"

#include "idle/idle_detector.h"
#include "scripts/script_imp_slots.h"

namespace {

// The base table with the detector's own event slots in place.
constexpr ScriptSlotTable Detector_Slots() {
  ScriptSlotTable slots = script_imp_slots;
  slots.observer.On_Created = &Stillmark_On_Created;
  slots.observer.On_Custom_Event = &Stillmark_On_Custom_Event;
  slots.observer.On_Timer_Expired = &Stillmark_On_Timer_Expired;
  return slots;
}

}  // namespace

constexpr ScriptSlotTable veld_stillmark_slots = Detector_Slots();

Veld_Stillmark::Veld_Stillmark()
    : ScriptImpClass(&veld_stillmark_slots),
      prev_position{0.0f, 0.0f, 0.0f},
      new_position{0.0f, 0.0f, 0.0f} {}
