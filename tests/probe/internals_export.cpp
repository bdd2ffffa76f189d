/*
 * Gives the tests one table of pointers into the module: addresses of its state and functions, and
 * small adapters where a function cannot be listed as it is. The exported function at the end
 * builds the table on its first call and hands out the same one from then on. Entries that hold
 * addresses of module variables show their present values, not those at the time the table was
 * built. The adapters turn references into pointers, pick one overload, or flatten a structured
 * result into a buffer that the caller supplies.
 */
#include <cstring>
#include <new>
#include <string>

#include "host/extension_entry_points.h"
#include "host/host_memory.h"
#include "idle/activity_hooks.h"
#include "idle/report_text.h"
#include "idle/stillmark_detector.h"
#include "idle/vehicle_check.h"
#include "log/format_string.h"
#include "log/game_log.h"
#include "log/local_clock.h"
#include "log/log_date.h"
#include "log/log_line.h"
#include "log/server_log.h"
#include "platform/platform.h"
#include "plugin/address_file_load.h"
#include "settings/idle_settings.h"
#include "settings/ini_values.h"
#include "tests/probe/internals.h"

namespace {

// Ends the object's life but leaves its storage in place, which is what lets Restore_Factories
// construct a new registrant at the same address.
void Finalise_Factory(ScriptFactory* factory) { factory->~ScriptFactory(); }

// A null name is taken as the mark of a finalised registrant; one that still has its name is
// skipped, because constructing over a live object would register it without its destructor having
// run. Restoring also leaves static finalisation a live object to destroy when the module goes.
void Restore_Factories() {
  if (veld_afk_vehicle_check_registrant.name == nullptr) {
    new (&veld_afk_vehicle_check_registrant)
        ScriptRegistrant<Veld_AFK_Vehicle_Check>("Veld_AFK_Vehicle_Check", "");
  }
  if (veld_stillmark_registrant.name == nullptr) {
    new (&veld_stillmark_registrant) ScriptRegistrant<Veld_Stillmark>("Veld_Stillmark", "");
  }
}

// The record is complete, with a null next, before it is linked, so the list stays terminated.
// When the allocation fails the list is untouched and data remains the caller's.
bool Add_Saved_Variable(void* script, void* data, uint32_t size, uint32_t id) {
  void* block = Host_Alloc(sizeof(SavedVariable));
  if (block == nullptr) return false;
  auto* variable = new (block) SavedVariable{data, size, id, nullptr};
  // Walks the links rather than the records, so an empty list needs no case of its own: end then
  // still points at the script's head field, and the assignment fills that.
  SavedVariable** end = &static_cast<ScriptImpClass*>(script)->saved_variables;
  while (*end != nullptr) end = &(*end)->next;
  *end = variable;
  return true;
}

struct ProbeObject {
  uint32_t words[3];
};
// Tests work out block sizes from this figure: an array of 3 must ask for exactly 36 bytes.
static_assert(sizeof(ProbeObject) == 12);

void* New_Object() { return new ProbeObject{}; }
void Delete_Object(void* object) { delete static_cast<ProbeObject*>(object); }
void* New_Array(uint32_t count) { return new ProbeObject[count]{}; }
void Delete_Array(void* array) { delete[] static_cast<ProbeObject*>(array); }
void* New_Nothrow_Object() { return new (std::nothrow) ProbeObject{}; }
void* New_Nothrow_Array(uint32_t count) { return new (std::nothrow) ProbeObject[count]{}; }

// Short lengths can fit inside the string object itself and allocate nothing; a length beyond that
// inner buffer is needed to reach the module's allocation.
void Make_Standard_String(uint32_t length) {
  std::string text(length, 'k');
  // Keep the string from being optimised away.
  asm volatile("" : : "r"(text.data()) : "memory");
}

// Copies the whole text array, not just the part up to the NUL, so out needs its full size even
// for a short result.
void Format_String_Text(const char* format, const char* value, char* out) {
  const FormattedText formatted = Format_String(format, value);
  std::memcpy(out, formatted.text, sizeof(formatted.text));
}

uint32_t Compose_Log_Line_Text(int hour, int minute, int second, const char* const* texts,
                               uint32_t count, char* out) {
  LogText measured[LOG_LINE_TEXTS] = {};
  // Texts beyond LOG_LINE_TEXTS are dropped without a sign, which keeps the loop inside measured.
  const uint32_t taken = count < LOG_LINE_TEXTS ? count : LOG_LINE_TEXTS;
  for (uint32_t i = 0; i < taken; ++i) measured[i] = Log_Text_Of(texts[i]);
  LogLine line;
  Compose_Log_Line(line, LocalTime{hour, minute, second}, measured, taken);
  // The pieces one after the other, as the file gets them.
  size_t length = 0;
  for (size_t i = 0; i < line.count; ++i) {
    std::memcpy(out + length, line.pieces[i].bytes, line.pieces[i].length);
    length += line.pieces[i].length;
  }
  out[length] = '\0';
  // Checks the line's own count against the bytes copied: pieces of 11, 5 and 1 bytes give 17,
  // returned only if line.length is 17 too. On a mismatch out still holds the joined pieces.
  return static_cast<uint32_t>(length == line.length ? length : 0);
}

void Write_Server_Log_Of_Length(const char* message, uint32_t length) {
  Write_Server_Log(message, length);
}

void Local_Date_Time_Of(int64_t moment, LocalDate* date, LocalTime* time) {
  Local_Date_Time_At(moment, *date, *time);
}

void Load_Idle_Settings(IdleSettings* settings) { settings->Load(); }

void Read_Idle_Settings(const IdleSettings* settings, IdleSettingsValues* values) {
// Expands to one assignment per key. IdleSettingsValues declares its fields from the same key
// list, so a key added there is copied without a change here. Text fields are copied as pointers
// and must be read before the settings object is destroyed.
#define STILLMARK_PROBE_COPY(key, ...) values->key = settings->key;
  STILLMARK_SETTINGS_KEYS(STILLMARK_PROBE_COPY)
#undef STILLMARK_PROBE_COPY
  values->report_all = settings->report_all;
  values->source = static_cast<int>(settings->source);
  values->map_section = settings->map_section;
}

const char* Settings_Source_Text_Of(int source) {
  return Settings_Source_Text(static_cast<SettingsSource>(source));
}

bool Parse_Int(const char* text, int32_t* value) { return Parse_Ini_Int(text, *value); }
bool Parse_Bool(const char* text, bool* value) { return Parse_Ini_Bool(text, *value); }

// One assignment per line, so that new fields are added without touching others.
StillmarkInternals Collect_Internals() {
  // The empty braces null every field first, so an entry with no assignment below reads as null
  // rather than as garbage.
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
  // The structure of entry points is read as a flat array of pointers, so those counted here must
  // stay at its start, in look-up order and with nothing between them.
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
  // Log writers.
  in.Write_Server_Log = static_cast<void (*)(const char*)>(&Write_Server_Log);
  // Write_Server_Log is overloaded: the cast above selects the form that takes only a message, and
  // the adapter reaches the one with a length.
  in.Write_Server_Log_Of_Length = &Write_Server_Log_Of_Length;
  in.Write_Game_Log = &Write_Game_Log;
  in.Format_String_Text = &Format_String_Text;
  in.Format_Log_Date_For = &Format_Log_Date_For;
  in.Format_Log_Date = &Format_Log_Date;
  in.Compose_Log_Line_Text = &Compose_Log_Line_Text;
  // Settings.
  in.Create_Idle_Settings = &Create_Idle_Settings;
  in.Load_Idle_Settings = &Load_Idle_Settings;
  in.Destroy_Idle_Settings = &Destroy_Idle_Settings;
  in.Read_Idle_Settings = &Read_Idle_Settings;
  // Module state and the module's allocation forms.
  in.commands = &commands;
  in.extension_module = &extension_module;
  in.host_config = &host_config;
  in.host_session = &host_session;
  in.request_destroy_func = &request_destroy_func;
  in.New_Object = &New_Object;
  in.Delete_Object = &Delete_Object;
  in.New_Array = &New_Array;
  in.Delete_Array = &Delete_Array;
  in.New_Nothrow_Object = &New_Nothrow_Object;
  in.New_Nothrow_Array = &New_Nothrow_Array;
  in.Make_Standard_String = &Make_Standard_String;
  // Script framework.
  in.factory_list = &factory_list;
  in.veld_stillmark_registrant = &veld_stillmark_registrant;
  in.veld_afk_vehicle_check_registrant = &veld_afk_vehicle_check_registrant;
  // Copied by value, unlike factory_list: the table keeps the pointer as it was when the table was
  // built.
  in.default_parameter = default_parameter;
  in.Finalise_Factory = &Finalise_Factory;
  in.Restore_Factories = &Restore_Factories;
  in.Add_Saved_Variable = &Add_Saved_Variable;
  in.Local_Date_Time_At = &Local_Date_Time_Of;
  // Settings sources and the system reader.
  in.Settings_Source_Text = &Settings_Source_Text_Of;
  in.Parse_Ini_Int = &Parse_Int;
  in.Parse_Ini_Bool = &Parse_Bool;
  in.Read_Ini_Text = &platform::Read_Ini_Text;
  // Binding states and the detectors held.
  in.binding_states = &host_binding_states;
  in.Detectors_Held = &Detectors_Held;
  in.Bind_From_Address_File = &Bind_From_Address_File;
  in.address_file_record = &address_file_record;
  in.Compose_Idle_Report = &Compose_Idle_Report;
  return in;
}

}  // namespace

STILLMARK_EXPORT const StillmarkInternals* HOST_CDECL Stillmark_Internals() {
  // A local static is initialised once, on first use, so the returned pointer stays valid until
  // the module is unloaded.
  static const StillmarkInternals internals = Collect_Internals();
  return &internals;
}
