// Texts the match simulator prints and hands to the host: numbers as a
// reader writes them, positions, seconds, names made printable, and UTF-8
// scenario texts as the host's 16-bit text.
#pragma once

#include <string>

#include "host/host_types.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

// 120, 12.5, 0.333333: no trailing zeros.
std::string Number_Text(double value);
// (12, 0, -3.5)
std::string Position_Text(Vector3 position);
// Seconds of match time with one decimal: "12.0".
std::string Seconds_Text(double seconds);
// The text with every control character shown as an escape (\n, \t, \x1b),
// so that a name or a log line never breaks the printed timeline.
std::string Printable(const std::string& text);
// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
bool Is_Utf8(const std::string& text);
// The host keeps names and chat as 16-bit units: UTF-8 decoded to UTF-16.
std::u16string Host_Text(const std::string& utf8);

// The whole file's bytes, read as they are; false when it cannot be opened or read.
bool Read_Whole_File(const std::string& path, std::string& text);

}  // namespace stillmark_host::match
