#include "host/extension_entry_points.h"

#include "host/host_handovers.h"
#include "log/game_log.h"
#include "log/server_log.h"
#include "platform/platform.h"

ExtensionEntryPoints extension_entry_points = {};

namespace {

// Without the library's handle every destination is emptied, with no look-up
// and no box.
void Bind_One(const char* name, HostEntryPoint* destination) {
  void* entry_point = nullptr;
  if (extension_module != nullptr) {
    entry_point = platform::Find_Entry_Point(extension_module, name);
    if (entry_point == nullptr) platform::Show_Warning(MISSING_ENTRY_POINT_TEXT, name);
  }
  *destination = entry_point;
}

// The one line for a start-up without the library: in the game log once the
// host's configuration record is there, else (a table accepted before
// Orvex_Plugin_Load) in the server log, the only log that needs none.
void Report_No_Extension_Module() {
  if (host_config != nullptr) {
    Write_Game_Log(GENERAL_LOG_HEADER, NO_EXTENSION_MODULE_TEXT);
  } else {
    Write_Server_Log(NO_EXTENSION_MODULE_TEXT);
  }
}

// The list's offsets and the table's fields must name the same slots.
#define STILLMARK_CHECK_SLOT(name, offset) \
  static_assert(offsetof(HostCommandTable, name) == (offset), #name);
#define STILLMARK_SKIP_OWN(name)
STILLMARK_EXTENSION_ENTRY_POINTS(STILLMARK_CHECK_SLOT, STILLMARK_SKIP_OWN)
#undef STILLMARK_SKIP_OWN
#undef STILLMARK_CHECK_SLOT

#define STILLMARK_COUNT_ONE(...) +1
static_assert(0 STILLMARK_EXTENSION_ENTRY_POINTS(STILLMARK_COUNT_ONE, STILLMARK_COUNT_ONE) ==
              EXTENSION_ENTRY_POINT_COUNT);
#undef STILLMARK_COUNT_ONE

}  // namespace

void Bind_Extension_Entry_Points() {
#define STILLMARK_BIND_SLOT(name, offset) Bind_One(#name, &commands->name);
#define STILLMARK_BIND_OWN(name) Bind_One(#name, &extension_entry_points.name);
  STILLMARK_EXTENSION_ENTRY_POINTS(STILLMARK_BIND_SLOT, STILLMARK_BIND_OWN)
#undef STILLMARK_BIND_OWN
#undef STILLMARK_BIND_SLOT
  if (extension_module == nullptr) Report_No_Extension_Module();
}
