#include <cstring>

#include "host/host_memory.h"
#include "log/format_string.h"
#include "log/game_log.h"
#include "log/log_date.h"
#include "log/server_log.h"
#include "tests/probe/internals.h"

namespace {

void Format_String_Text(const char* format, const char* value, char* out) {
  const FormattedText formatted = Format_String(format, value);
  std::memcpy(out, formatted.text, sizeof(formatted.text));
}

}  // namespace

STILLMARK_EXPORT const StillmarkInternals* HOST_CDECL Stillmark_Internals() {
  static const StillmarkInternals internals{
      &HostBuild,          &host_bindings,       &Bind_Host_Build,  &Host_Alloc,
      &Host_Alloc_Array,   &Host_Free,           &Host_Free_Array,  &Duplicate_Host_Text,
      &Narrow_Host_Text,   &Assign_Host_String,  &Write_Server_Log, &Write_Game_Log,
      &Format_String_Text, &Format_Log_Date_For, &Format_Log_Date,
  };
  return &internals;
}
