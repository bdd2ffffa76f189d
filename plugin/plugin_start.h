// Plugin_Start: what the module registers with the running host once the
// extension library's entry points are bound, and the release of its hook record.
#pragma once

// Creates and loads the settings, registers the object-create hook and the
// three purchase monitors, and takes the detector's copies of two settings.
void Plugin_Start();

// Returns the object-create hook record to the host.
void Release_Object_Create_Hook();
