#include <cstring>

#include "host/host_memory.h"
#include "log/format_string.h"
#include "log/game_log.h"
#include "log/log_date.h"
#include "log/server_log.h"
#include "settings/idle_settings.h"
#include "tests/probe/internals.h"

namespace {

void Format_String_Text(const char* format, const char* value, char* out) {
  const FormattedText formatted = Format_String(format, value);
  std::memcpy(out, formatted.text, sizeof(formatted.text));
}

void Load_Idle_Settings(IdleSettings* settings) { settings->Load(); }

void Read_Idle_Settings(const IdleSettings* settings, IdleSettingsValues* values) {
  values->wait_time = settings->wait_time;
  values->score_threshold = settings->score_threshold;
  values->pm_afk_marked_player = settings->pm_afk_marked_player;
  values->no_pointscheck_dead_pp = settings->no_pointscheck_dead_pp;
  values->no_pointscheck_dead_ref = settings->no_pointscheck_dead_ref;
  values->pm_marked_player_string = settings->pm_marked_player_string;
}

}  // namespace

STILLMARK_EXPORT const StillmarkInternals* HOST_CDECL Stillmark_Internals() {
  static const StillmarkInternals internals{
      &HostBuild,          &host_bindings,
      &Bind_Host_Build,    &Host_Alloc,
      &Host_Alloc_Array,   &Host_Free,
      &Host_Free_Array,    &Duplicate_Host_Text,
      &Narrow_Host_Text,   &Assign_Host_String,
      &Write_Server_Log,   &Write_Game_Log,
      &Format_String_Text, &Format_Log_Date_For,
      &Format_Log_Date,    &Create_Idle_Settings,
      &Load_Idle_Settings, &Destroy_Idle_Settings,
      &Read_Idle_Settings,
  };
  return &internals;
}
