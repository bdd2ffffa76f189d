// The module's own values, kept for its whole life. All start as zero or null.
// What the host hands over (the command table, its records, the extension
// module, the destroy callback) is kept in host/host_handovers.h.
#pragma once

#include <cstdint>

struct IdleSettings;
struct HookRecord;

extern IdleSettings* settings;            // made by the start-up, released at shut-down
extern HookRecord* object_create_hook;    // made by the start-up, released once withdrawn
extern int32_t detector_wait_time;        // seconds, copied after each settings load
extern int32_t detector_score_threshold;  // copied after each settings load
