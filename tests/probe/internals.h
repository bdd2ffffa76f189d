// The internal helpers of the plug-in that tests reach directly: pure helpers,
// and behaviour no host path reaches. Exported only by the test build of the
// module (Stillmark_Internals); the product exports exactly its eight names.
#pragma once

#include "host/accessors.h"
#include "host/file_bindings.h"
#include "host/hook_record.h"
#include "host/host_build.h"
#include "host/host_handovers.h"
#include "host/host_string.h"
#include "idle/report_text.h"
#include "plugin/module_state.h"
#include "settings/settings_table.h"

struct IdleSettings;

// The values of an IdleSettings, copied out: one per key of the key table,
// then report_all, where the last load came from (SettingsSource as a number)
// and the map section that load read (empty for none). The texts stay the
// object's.
struct IdleSettingsValues {
#define STILLMARK_PROBE_VALUE(key, type, ...) SettingField<SettingType::type>::Type key;
  STILLMARK_SETTINGS_KEYS(STILLMARK_PROBE_VALUE)
#undef STILLMARK_PROBE_VALUE
  bool report_all;
  int source;
  const char* map_section;
};

struct ScriptFactory;
struct LocalDate;
struct LocalTime;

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
  // Host object accessors.
  int (*Player_Id_Of)(HostObject object);
  char* (*Player_Name_Of)(HostObject object);
  bool (*Object_Has_Script)(HostObject object, const char* name);
  bool (*Is_Building_Destroyed)(HostObject object);
  PlayerRecord* (*Find_Player_Record)(int player_id);
  float (*Read_Player_Score)(PlayerRecord* record);
  int (*Read_Player_Team)(PlayerRecord* record);
  int (*Player_Shots_Fired)(int player_id);
  HostObject (*Player_Object_Of)(PlayerRecord* record);
  uint32_t (*Game_Player_Count)();
  HostObject (*Find_Team_Building)(int team, int kind);
  void (*Run_Console_Command)(const char* command);
  // Log writers. Format_String_Text formats one text argument into out,
  // which must hold 2048 bytes.
  void (*Write_Server_Log)(const char* message);
  // The form for a message of known length (its characters as they are).
  void (*Write_Server_Log_Of_Length)(const char* message, uint32_t length);
  void (*Write_Game_Log)(const char* header, const char* message);
  void (*Format_String_Text)(const char* format, const char* value, char* out);
  const char* (*Format_Log_Date_For)(int month, int day, int year);
  const char* (*Format_Log_Date)();
  // Composes a log line for this time of day and one or two texts into out (which
  // must hold 2049 bytes: the line, its newline, a NUL); returns its length, or 0
  // when the pieces it was written from do not add up to the length the line counted.
  uint32_t (*Compose_Log_Line_Text)(int hour, int minute, int second, const char* const* texts,
                                    uint32_t count, char* out);
  // Settings.
  IdleSettings* (*Create_Idle_Settings)();
  void (*Load_Idle_Settings)(IdleSettings* settings);
  void (*Destroy_Idle_Settings)(IdleSettings* settings);
  void (*Read_Idle_Settings)(const IdleSettings* settings, IdleSettingsValues* values);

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

  // The log writers' clock: the local date and time of day of a moment
  // (seconds since 1970-01-01 UTC), converted as a reading of the clock is.
  void (*Local_Date_Time_At)(int64_t moment, LocalDate* date, LocalTime* time);

  // The text of a settings source (SettingsSource as a number).
  const char* (*Settings_Source_Text)(int source);
  // The plug-in's reading of integer and boolean values from a text.
  bool (*Parse_Ini_Int)(const char* text, int32_t* value);
  bool (*Parse_Ini_Bool)(const char* text, bool* value);
  // The system's INI reader, as the settings use it.
  void (*Read_Ini_Text)(const char* path, const char* section, const char* key,
                        const char* default_text, char* buffer, uint32_t size);

  // What the last binding made of each row of the address book.
  HostBindingStates* binding_states;
  // How many detectors the host holds now.
  uint32_t (*Detectors_Held)();
  // The address file alone: read, resolved and applied as at each accepted
  // table, with no settings load after it; and what it gave.
  void (*Bind_From_Address_File)();
  const AddressFileRecord* address_file_record;

  // The report line composed into a 256-byte buffer, and the length it gives.
  size_t (*Compose_Idle_Report)(const IdleReport& report, char (&text)[IDLE_REPORT_BYTES]);
};

using Stillmark_Internals_Fn = const StillmarkInternals*(HOST_CDECL*)();
