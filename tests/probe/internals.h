// The internal helpers of the plug-in that tests reach directly: pure helpers,
// and behaviour no host path reaches. Exported only by the test build of the
// module (Stillmark_Internals); the product exports exactly its eight names.
#pragma once

#include "host/host_build.h"
#include "host/host_string.h"

struct IdleSettings;

// The six values of an IdleSettings, copied out; the text stays the object's.
struct IdleSettingsValues {
  int32_t wait_time;
  int32_t score_threshold;
  bool pm_afk_marked_player;
  bool no_pointscheck_dead_pp;
  bool no_pointscheck_dead_ref;
  const char* pm_marked_player_string;
};

struct StillmarkInternals {
  int32_t* host_build;
  HostBindings* bindings;
  void (*Bind_Host_Build)();
  void* (*Host_Alloc)(uint32_t size);
  void* (*Host_Alloc_Array)(uint32_t size);
  void (*Host_Free)(void* block);
  void (*Host_Free_Array)(void* block);
  char* (*Duplicate_Host_Text)(const char* text);
  char* (*Narrow_Host_Text)(const uint16_t* wide);
  void (*Assign_Host_String)(HostString& string, const char* text);
  // Log writers. Format_String_Text formats one text argument into out,
  // which must hold 2048 bytes.
  void (*Write_Server_Log)(const char* message);
  void (*Write_Game_Log)(const char* header, const char* message);
  void (*Format_String_Text)(const char* format, const char* value, char* out);
  const char* (*Format_Log_Date_For)(int month, int day, int year);
  const char* (*Format_Log_Date)();
  // Settings.
  IdleSettings* (*Create_Idle_Settings)();
  void (*Load_Idle_Settings)(IdleSettings* settings);
  void (*Destroy_Idle_Settings)(IdleSettings* settings);
  void (*Read_Idle_Settings)(const IdleSettings* settings, IdleSettingsValues* values);
};

using Stillmark_Internals_Fn = const StillmarkInternals*(HOST_CDECL*)();
