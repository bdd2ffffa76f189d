// The system INI reader's rules as platform/platform.h writes them down
// (Read_Ini_Text), read again independently of its code: the fuzz target of
// the system reader compares the module's wait_time with this reading.
//
// - Lines end at '\n'; blanks (space, tab, CR) around names and values are
//   dropped, then one pair of quotes (" or ') around the whole value.
// - A section header is '[' to the last ']' of its line; lines before the
//   first header belong to the section "". Names compare without regard to
//   the case of A to Z.
// - Only the first section of a name counts, and in it the first line of the
//   key; a key line without '=' gives the default.
// - A line's characters beyond the reader's 2047 are dropped, and a value
//   the settings read is cut to 499 characters (the readers' buffers).
//
// Contents the rules leave open are not compared: a NUL byte, and the
// blanks the rules do not name (vertical tab, form feed).
#pragma once

#include <optional>
#include <string>

namespace fuzz {

// False for contents (or a section's name) whose reading the rules leave open
// (see above).
bool Rules_Cover(const std::string& content);

// The key's value in the section, or nothing (the default applies).
std::optional<std::string> Reference_Ini_Value(const std::string& content,
                                               const std::string& section, const std::string& key);

}  // namespace fuzz
