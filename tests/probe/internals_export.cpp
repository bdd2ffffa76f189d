#include "host/extension_entry_points.h"
#include "host/host_memory.h"
#include "idle/activity_hooks.h"
#include "tests/probe/internals.h"

namespace {

// One assignment per line, so that new fields are added without touching others.
StillmarkInternals Collect_Internals() {
  StillmarkInternals in{};
  in.host_build = &HostBuild;
  in.bindings = &host_bindings;
  in.Bind_Host_Build = &Bind_Host_Build;
  in.Host_Alloc = &Host_Alloc;
  in.Host_Alloc_Array = &Host_Alloc_Array;
  in.Host_Free = &Host_Free;
  in.Host_Free_Array = &Host_Free_Array;
  in.Duplicate_Host_Text = &Duplicate_Host_Text;
  in.Narrow_Host_Text = &Narrow_Host_Text;
  in.Assign_Host_String = &Assign_Host_String;
  // The extension library's own pointers and the start-up's handlers.
  in.extension_pointers = reinterpret_cast<void* const*>(&extension_entry_points);
  in.extension_pointer_count = EXTENSION_OWN_POINTER_COUNT;
  in.Handle_Object_Created = &Handle_Object_Created;
  in.Handle_Purchase = &Handle_Purchase;
  // Host object accessors.
  in.Player_Id_Of = &Player_Id_Of;
  in.Player_Name_Of = &Player_Name_Of;
  in.Object_Has_Script = &Object_Has_Script;
  in.Is_Building_Destroyed = &Is_Building_Destroyed;
  in.Find_Player_Record = &Find_Player_Record;
  in.Read_Player_Score = &Read_Player_Score;
  in.Read_Player_Team = &Read_Player_Team;
  in.Player_Shots_Fired = &Player_Shots_Fired;
  in.Player_Object_Of = &Player_Object_Of;
  in.Game_Player_Count = &Game_Player_Count;
  in.Find_Team_Building = &Find_Team_Building;
  in.Run_Console_Command = &Run_Console_Command;
  return in;
}

}  // namespace

STILLMARK_EXPORT const StillmarkInternals* HOST_CDECL Stillmark_Internals() {
  static const StillmarkInternals internals = Collect_Internals();
  return &internals;
}
