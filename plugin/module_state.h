// The module's own values, kept for its whole life. All start as zero or null.
// What the host hands over (the command table, its records, the extension
// module, the destroy callback) is kept in host/host_handovers.h.
#pragma once

#include <cstdint>

struct HookRecord;

extern HookRecord* object_create_hook;  // made by the start-up, released once withdrawn
