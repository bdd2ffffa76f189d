// Wiring the module into the running host once its command table is accepted,
// and releasing what that created when the host unloads the module.
#pragma once

// Runs inside Set_Script_Commands after the table was accepted.
void Run_Plugin_Startup();

// Runs inside Orvex_Plugin_Unload.
void Run_Plugin_Shutdown();
