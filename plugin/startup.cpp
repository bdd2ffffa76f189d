#include "plugin/startup.h"

#include "host/extension_entry_points.h"

void Run_Plugin_Startup() { Bind_Extension_Entry_Points(); }

void Run_Plugin_Shutdown() {}
