// The internal helpers of the plug-in that tests reach directly: pure helpers,
// and behaviour no host path reaches. Exported only by the test build of the
// module (Stillmark_Internals); the product exports exactly its eight names.
#pragma once

#include "host/host_build.h"
#include "host/host_string.h"
#include "plugin/module_state.h"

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

  // Module-level state kept from the framework's exports.
  HostCommandTable** commands;
  void** extension_module;
  HostConfig** host_config;
  HostSession** host_session;
  Request_Destroy_Fn* request_destroy_func;

  // The module's allocation forms, on a 12-byte object with trivial destruction
  // (so an array block is exactly count * 12 bytes, with no count stored).
  void* (*New_Object)();
  void (*Delete_Object)(void* object);
  void* (*New_Array)(uint32_t count);
  void (*Delete_Array)(void* array);
  void* (*New_Nothrow_Object)();
  void* (*New_Nothrow_Array)(uint32_t count);
  // Builds and drops a standard string of this many characters.
  void (*Make_Standard_String)(uint32_t length);
};

using Stillmark_Internals_Fn = const StillmarkInternals*(HOST_CDECL*)();
