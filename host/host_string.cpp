/*
 * Reads and assigns the host's string objects, with capacity alone deciding whether the union
 * holds characters or a pointer.
 */
#include "host/host_string.h"

#include <cstring>

#include "host/host_memory.h"

const char* Host_String_Text(const HostString& string) {
  return string.capacity > HOST_STRING_IN_PLACE_CAPACITY ? string.text.buffer
                                                         : string.text.in_place;
}

void Assign_Host_String(HostString& string, const char* text) {
  const size_t length = std::strlen(text);
  // Saved first, since copying a short text in place overwrites the pointer.
  char* old_buffer = string.capacity > HOST_STRING_IN_PLACE_CAPACITY ? string.text.buffer : nullptr;

  if (length <= HOST_STRING_IN_PLACE_CAPACITY) {
    std::memcpy(string.text.in_place, text, length + 1);
    string.capacity = HOST_STRING_IN_PLACE_CAPACITY;
  } else {
    auto* buffer = static_cast<char*>(Host_Alloc(static_cast<uint32_t>(length + 1)));
    if (buffer == nullptr) return;
    std::memcpy(buffer, text, length + 1);
    string.text.buffer = buffer;
    // A text of 20 characters takes 21 bytes and sets capacity 20, above 15, so readers follow the
    // pointer.
    string.capacity = static_cast<uint32_t>(length);
  }
  string.length = static_cast<uint32_t>(length);
  if (old_buffer != nullptr) Host_Free(old_buffer);
}
