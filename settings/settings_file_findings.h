// What the plug-in says of its settings file at each load, by the rules
// stillmark-host --check-ini judges a file by (settings/setting_lookup.h,
// settings/ini_values.h): a key no setting has, a number or a flag no read
// can take, a number with more after it, a key above the first section. Each
// finding is one game-log line with its line number. The file is read as
// text here for these lines only (a UTF-16 file, which the plug-in cannot
// read as text, gives none); the values come from the reader the load chose.
#pragma once

// At most this many finding lines per load; one more line then says how
// many were left out and names the tool that lists them all.
constexpr int SETTINGS_FINDING_LINES = 20;

// Scans the file at path (file_name as the lines name it).
void Report_Settings_Findings(const char* path, const char* file_name);
