// A first look at stillmark.ini's bytes before any reader is handed the file,
// so that a file that sets nothing, or that cannot be read, is said to be so
// instead of taken as settings loaded. Nothing here reads a value: the
// readers do that as ever.
#pragma once

enum class IniFileContents {
  TEXT,               // a line with '=' under a section header: the readers read it
  UNREADABLE,         // it cannot be opened for reading (locked, no right to it)
  EMPTY,              // nothing but blanks and line ends (after a UTF-8 byte order mark)
  NO_SECTION,         // no line begins with '[': every key lies above any section
  NO_KEY_IN_SECTION,  // no line under a section header holds '=': no key there has a value
  UTF16,              // a UTF-16 byte order mark (either order): not 8-bit text
};

// Reads the file at path (relative to the working directory) in pieces, in a
// buffer of its own. Lines end at LF or CR; a header is a line whose first
// character other than a blank is '['; any other line under one that holds
// '=' (a comment too) counts as a key. A UTF-16 file is not looked into.
IniFileContents Inspect_Ini_File(const char* path);
