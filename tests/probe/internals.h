// The internal helpers of the plug-in that tests reach directly: pure helpers,
// and behaviour no host path reaches. Exported only by the test build of the
// module (Stillmark_Internals); the product exports exactly its eight names.
#pragma once

#include "host/hook_record.h"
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
  // The extension library's entry points that have no command-table slot, in
  // look-up order, and the two handlers the start-up registers.
  void* const* extension_pointers;
  uint32_t extension_pointer_count;
  Object_Create_Handler_Fn Handle_Object_Created;
  void(HOST_CDECL* Handle_Purchase)(void* first, HostObject purchaser);
};

using Stillmark_Internals_Fn = const StillmarkInternals*(HOST_CDECL*)();
