// The idle detector's event slots: the two-timer cycle of snapshot and check.
#pragma once

#include "host/host_types.h"
#include "idle/activity_events.h"
#include "scripts/script_slots.h"

// Timer numbers of the cycle.
constexpr int IDLE_TIMER_SNAPSHOT = 1;
constexpr int IDLE_TIMER_CHECK = 2;

// The first snapshot comes this long after the soldier is created.
constexpr float IDLE_FIRST_SNAPSHOT_DELAY = 3.0f;

void HOST_THISCALL Stillmark_On_Created(ScriptImpClass* script, HostObject soldier);
void HOST_THISCALL Stillmark_On_Custom_Event(ScriptImpClass* script, HostObject soldier, int code,
                                             int parameter, HostObject sender);
void HOST_THISCALL Stillmark_On_Timer_Expired(ScriptImpClass* script, HostObject soldier,
                                              int number);
