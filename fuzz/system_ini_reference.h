// The system INI reader's rules as platform/platform.h writes them down
// (Read_Ini_Text), read again independently of its code: the fuzz target of
// the system reader compares the module's wait_time with this reading.
//
// - The text: UTF-16 after the mark FF FE or FE FF (a last odd byte is none
//   of it), UTF-8 after EF BB BF, else one character per byte; a NUL ends its
//   line's text.
// - Lines end at '\n' and at '\r'; blanks (space, tab, vertical tab, form
//   feed, 0x1A) around names and values are dropped, then one pair of quotes
//   (" or ') around the whole value.
// - A section header is '[' to the last ']' of its line; lines before the
//   first header belong to the section "". Names compare without regard to
//   the case of A to Z.
// - Only the first section of a name counts, and in it the first line of the
//   key; a key line without '=' gives the default.
// - A line's characters beyond the reader's 2047 are dropped, and a value
//   the settings read is cut to 499 characters (the readers' buffers).
//
// Contents the rules leave open are not compared: a file with a mark whose
// text holds a character beyond code page 1252 (Windows gives some of them
// as a near character of the code page, a digit among them), or one from
// U+0080 to U+009F (which this reading does not set apart from the code
// page's own characters at those bytes).
#pragma once

#include <optional>
#include <string>

namespace fuzz {

// False for contents (or a section's name) whose reading the rules leave open
// (see above).
bool Rules_Cover(const std::string& content);

// The key's value in the section, or nothing (the default applies). Characters
// beyond ASCII come back as one byte each, not as the code page's.
std::optional<std::string> Reference_Ini_Value(const std::string& content,
                                               const std::string& section, const std::string& key);

}  // namespace fuzz
