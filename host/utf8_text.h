// Player names in the encoding stillmark.ini is read in: UTF-8. The host
// holds a name as 16-bit units (UTF-16); the exempt list compares against the
// UTF-8 form of it, so a name with any character, not only those of the
// server's narrow code page, can match a name written in a UTF-8 file.
#pragma once

#include <cstddef>
#include <cstdint>

// A UTF-8 copy of a NUL-terminated text of 16-bit units, owned by the caller
// (release with Host_Free_Array). A surrogate pair is its one character; a
// unit of a broken pair becomes U+FFFD. An empty pointer gives the empty
// text. Null when the host gives no block.
char* Utf8_Host_Text(const uint16_t* wide);

// The same UTF-8 text written into a buffer of `size` bytes instead of a new
// host text; false, with the buffer's contents unspecified, where it does not
// fit whole with its terminator.
bool Utf8_Host_Text_Into(const uint16_t* wide, char* text, size_t size);
