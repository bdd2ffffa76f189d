// The plug-in's own reading of integer and boolean settings, for values that
// come as text from the system's INI reader. It reads them as the host's INI
// operations are taken to: the same forms give the same values either way.
#pragma once

#include <cstdint>

// The leading decimal number as strtol reads it (leading blanks, an optional
// sign, digits; "30s" gives 30, "0x10" gives 0), clamped to the 32-bit range.
// False, with value untouched, when the text starts with no number ("",
// "abc", "x5"): the default applies.
bool Parse_Ini_Int(const char* text, int32_t& value);

// "true", "yes", "on", "1" and "false", "no", "off", "0", in any case of A to
// Z, and nothing else: no blanks, no other numbers. False, with value
// untouched, for any other text: the default applies.
bool Parse_Ini_Bool(const char* text, bool& value);
