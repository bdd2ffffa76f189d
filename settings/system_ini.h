// Settings read with the system's own INI reader (platform::Read_Ini_Text),
// for host builds without the host's INI operations. The reader gives texts;
// numbers and booleans are read from them by the plug-in (ini_values.h), so
// each form of a value means what it means to the host's reads.
#pragma once

#include <cstdint>

// The key's integer in the section of the file at path, or default_value when
// the file, section or key is absent or the value starts with no number.
int32_t System_Ini_Int(const char* path, const char* section, const char* key,
                       int32_t default_value);

// The key's boolean, or default_value when absent or not one of the words.
bool System_Ini_Bool(const char* path, const char* section, const char* key, bool default_value);

// The key's text, or default_text when absent, in buffer (size bytes).
void System_Ini_Text(const char* path, const char* section, const char* key,
                     const char* default_text, char* buffer, uint32_t size);
