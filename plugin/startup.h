// Wiring the module into the running host once its command table is accepted,
// and releasing what that created when the host unloads the module.
#pragma once

// Runs inside Set_Script_Commands after the table was accepted: binds the
// extension library's entry points, creates and loads the settings, and
// registers the object-create hook and the three purchase monitors (what an
// earlier accepted table registered is withdrawn first). When the host gives
// no block for the settings, their file's name or the hook record, nothing
// stays registered and one "_GENERAL" game-log line says so.
void Start_Up_Plugin();

// Runs inside Orvex_Plugin_Unload: withdraws the registrations, then releases
// the settings and the hook record.
void Shut_Down_Plugin();
