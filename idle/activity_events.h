// Custom event codes that carry activity to a soldier's detector.
#pragma once

// The module's own, each sent from the soldier to itself with parameter 0 and delay 0.0.
constexpr int IDLE_EVENT_PURCHASE = 1232;
constexpr int IDLE_EVENT_VEHICLE = 2222;
constexpr int IDLE_EVENT_CHAT = 3444;

// The host's, sent to a vehicle's scripts with the occupant as the sender.
constexpr int HOST_EVENT_VEHICLE_ENTERED = 1000000028;
constexpr int HOST_EVENT_VEHICLE_EXITED = 1000000029;
