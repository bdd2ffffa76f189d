// A script's parameters: the comma-separated text the host hands over, kept
// as one host text per piece, and joined again for the host on request.
#include <cstring>

#include "host/host_memory.h"
#include "scripts/script_imp.h"

const char default_parameter[] = "";

void ScriptImpClass::Store_Parameter(int32_t index, const char* text) {
  Host_Free_Array(params[index]);
  // length + 1 bytes; stays null when the host has no block, and a null
  // parameter reads as the empty text.
  params[index] = Duplicate_Host_Text(text);
}

void ScriptImpClass::Clear_Parameters() {
  if (params != nullptr) {
    for (int32_t index = param_count - 1; index >= 0; --index) Host_Free_Array(params[index]);
    Host_Free_Array(params);
  }
  param_count = 0;
  params = nullptr;
}

void HOST_THISCALL ScriptImpClass::Parse_Parameters(ScriptImpClass* self, const char* text) {
  if (text == nullptr || text[0] == '\0') return;
  char* copy = Duplicate_Host_Text(text);
  // Without a working copy the parameters stay as they were.
  if (copy == nullptr) return;

  size_t length = std::strlen(copy);
  if (copy[length - 1] == '\n') copy[--length] = '\0';
  int32_t count = 1;
  for (size_t i = 0; i < length; ++i) count += copy[i] == ',' ? 1 : 0;

  self->Clear_Parameters();
  auto** params = static_cast<char**>(Host_Alloc_Array(static_cast<uint32_t>(count) * 4));
  // Without an array the script is left with no parameters rather than a
  // count that no array backs.
  if (params != nullptr) {
    for (int32_t index = 0; index < count; ++index) params[index] = nullptr;
    self->param_count = count;
    self->params = params;

    // Every comma ends a piece; the piece after the last comma is a piece
    // only when it is not empty, otherwise default_parameter takes its place.
    char* piece = copy;
    for (int32_t index = 0; index < count; ++index) {
      char* comma = std::strchr(piece, ',');
      if (comma != nullptr) *comma = '\0';
      const bool last_is_missing = comma == nullptr && *piece == '\0';
      self->Store_Parameter(index, last_is_missing ? default_parameter : piece);
      if (comma != nullptr) piece = comma + 1;
    }
  }
  Host_Free_Array(copy);
}

void HOST_THISCALL ScriptImpClass::Format_Parameters(ScriptImpClass* self, char* buffer,
                                                     int32_t size) {
  // A size below 1 leaves no room even for the terminating zero.
  if (size <= 0) return;
  const size_t limit = static_cast<size_t>(size) - 1;
  buffer[0] = '\0';
  size_t written = 0;  // characters in the buffer
  size_t running = 0;  // characters written or attempted
  for (int32_t index = 0; index < self->param_count; ++index) {
    if (running >= limit) break;
    if (index > 0) {
      buffer[written++] = ',';
      buffer[written] = '\0';
      ++running;
    }
    const char* parameter = self->params[index] != nullptr ? self->params[index] : "";
    const size_t length = std::strlen(parameter);
    running += length;
    if (running > limit) break;
    std::memcpy(buffer + written, parameter, length + 1);
    written += length;
  }
}
