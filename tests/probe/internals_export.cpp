#include "host/extension_entry_points.h"
#include "host/host_memory.h"
#include "idle/activity_hooks.h"
#include "tests/probe/internals.h"

STILLMARK_EXPORT const StillmarkInternals* HOST_CDECL Stillmark_Internals() {
  static const StillmarkInternals internals{
      &HostBuild,
      &host_bindings,
      &Bind_Host_Build,
      &Host_Alloc,
      &Host_Alloc_Array,
      &Host_Free,
      &Host_Free_Array,
      &Duplicate_Host_Text,
      &Narrow_Host_Text,
      &Assign_Host_String,
      reinterpret_cast<void* const*>(&extension_entry_points),
      EXTENSION_OWN_POINTER_COUNT,
      &Handle_Object_Created,
      &Handle_Purchase,
  };
  return &internals;
}
