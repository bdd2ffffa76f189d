#include "host/host_memory.h"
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
      // Host object accessors.
      &Player_Id_Of,
      &Player_Name_Of,
      &Object_Has_Script,
      &Is_Building_Destroyed,
      &Find_Player_Record,
      &Read_Player_Score,
      &Read_Player_Team,
      &Player_Shots_Fired,
      &Player_Object_Of,
      &Game_Player_Count,
      &Find_Team_Building,
      &Run_Console_Command,
  };
  return &internals;
}
