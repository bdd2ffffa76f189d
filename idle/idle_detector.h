// The idle detector's event slots: the two-timer cycle of snapshot and check.
#pragma once

#include "host/host_types.h"

struct Veld_Stillmark;

// Custom event codes the detector reacts to.
constexpr int IDLE_EVENT_PURCHASE = 1232;
constexpr int IDLE_EVENT_VEHICLE = 2222;
constexpr int IDLE_EVENT_CHAT = 3444;

// Timer numbers of the cycle.
constexpr int IDLE_TIMER_SNAPSHOT = 1;
constexpr int IDLE_TIMER_CHECK = 2;

// The first snapshot comes this long after the soldier is created.
constexpr float IDLE_FIRST_SNAPSHOT_DELAY = 3.0f;

void HOST_THISCALL Stillmark_On_Created(Veld_Stillmark* self, HostObject soldier);
void HOST_THISCALL Stillmark_On_Custom_Event(Veld_Stillmark* self, HostObject soldier, int code,
                                             int parameter, HostObject sender);
void HOST_THISCALL Stillmark_On_Timer_Expired(Veld_Stillmark* self, HostObject soldier,
                                              int number);
