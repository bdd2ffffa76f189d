#include "plugin/startup.h"

#include "host/extension_entry_points.h"
#include "plugin/plugin_start.h"
#include "plugin/settings_startup.h"

void Run_Plugin_Startup() {
  Bind_Extension_Entry_Points();
  Plugin_Start();
}

// The registrations are left standing. The removal entry points are bound, but
// what they take is not part of the host's contract, so calling them could do
// harm; and the host calls no hook of a module after Orvex_Plugin_Unload, so
// the released record is never reached through the standing registration.
void Run_Plugin_Shutdown() {
  Stop_Settings();
  Release_Object_Create_Hook();
}
