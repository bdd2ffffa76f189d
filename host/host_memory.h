// The host's memory operations: every block the plug-in owns comes from here.
#pragma once

#include "host/abi.h"

// Allocate through the bound host allocator; bind the host build first when
// the binding is empty. Null when no build is bound or the host gives none.
void* Host_Alloc(uint32_t size);
void* Host_Alloc_Array(uint32_t size);

// Return a block to the host. Null blocks and empty bindings do nothing;
// releasing never triggers detection.
void Host_Free(void* block);
void Host_Free_Array(void* block);

// A copy of a NUL-terminated text in a block of length + 1 bytes, owned by the
// caller (release with Host_Free_Array). Null when no block could be had.
char* Duplicate_Host_Text(const char* text);

// A narrow copy of a NUL-terminated text of 16-bit units, converted as the
// shipped module's C runtime converts it in its current locale (the Linux
// build: as in its "C" locale, see platform::Narrow_Unit); a unit that cannot
// be converted becomes '?'. An empty pointer gives a 2-byte empty text. Owned
// by the caller (Host_Free_Array).
char* Narrow_Host_Text(const uint16_t* wide);

// The same text Narrow_Host_Text gives, written into a buffer of `size` bytes
// instead of a new block, where it fits whole (fewer units than `size`);
// false, and the buffer's bytes of no use, where it does not.
bool Narrow_Host_Text_Into(const uint16_t* wide, char* narrow, size_t size);
