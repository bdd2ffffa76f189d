// The internal helpers of the plug-in that tests reach directly: pure helpers,
// and behaviour no host path reaches. Exported only by the test build of the
// module (Stillmark_Internals); the product exports exactly its eight names.
#pragma once

#include "host/host_build.h"
#include "host/host_string.h"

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
};

using Stillmark_Internals_Fn = const StillmarkInternals*(HOST_CDECL*)();
