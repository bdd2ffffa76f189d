// The internal helpers of the plug-in that tests reach directly: pure helpers,
// and behaviour no host path reaches. Exported only by the test build of the
// module (Stillmark_Internals); the product exports exactly its eight names.
#pragma once

#include "host/host_build.h"
#include "host/host_string.h"

struct ScriptFactory;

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

  // Script framework.
  ScriptFactory** factory_list;
  ScriptFactory* veld_stillmark_registrant;
  ScriptFactory* veld_afk_vehicle_check_registrant;
  const char* default_parameter;
  // Runs a registrant's destructor in place, as static finalisation does.
  void (*Finalise_Factory)(ScriptFactory* factory);
  // Constructs every finalised registrant again, the vehicle script's first.
  void (*Restore_Factories)();
  // Appends a saved-variable record (a Host_Alloc block the script then owns)
  // to the end of a script's list. False when no block could be had.
  bool (*Add_Saved_Variable)(void* script, void* data, uint32_t size, uint32_t id);
};

using Stillmark_Internals_Fn = const StillmarkInternals*(HOST_CDECL*)();
