// The module's lines about itself in the game log under "_GENERAL": what it
// found at start-up, or why it stays idle. Like every "_GENERAL" line they are
// written only with the host's write_general_log flag set, and not at all
// before the host's configuration record arrived.
#pragma once

#include <cstdint>

// Right after the settings load: the version, the host build (or that none was
// recognised), the bindings left out, what stillmark_addresses.ini gave
// (plugin/address_file_status.h), where the settings came from, the map
// section read and every value in effect. Without a settings object (the
// host gave no memory for it) it says so instead of the last three.
void Write_Status_Line();

// At each change of map: "map <name>; settings as read on map <name of the
// last load>; " and every value in effect, as the status line shows them.
void Write_Map_Line();

// When Set_Script_Commands refused a table: its size and version fields and
// the ones the module knows.
void Write_Refused_Table_Line(uint32_t size, uint32_t version);

// When the start-up stopped short after the settings (the host gave no memory
// for what `missing` names): nothing is watched.
void Write_Incomplete_Start_Up_Line(const char* missing);
