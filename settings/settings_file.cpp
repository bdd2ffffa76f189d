#include "settings/settings_file.h"

#include <cstdio>
#include <cstring>

#include "host/host_build.h"
#include "host/host_memory.h"
#include "log/format_string.h"
#include "log/game_log.h"
#include "platform/platform.h"
#include "plugin/module_state.h"

namespace {

constexpr const char* GENERAL_SECTION = "General";
constexpr int32_t DEFAULT_INT = 1;
constexpr bool DEFAULT_BOOL = true;
constexpr const char* DEFAULT_TEXT = "null";
// The host fills at most this many bytes, the terminator included.
constexpr int TEXT_BUFFER_SIZE = 500;

// The current map's section, looked up again on every read in the session
// record received with Orvex_Plugin_Load.
const char* Map_Section() { return host_session->map_name; }

FormattedText Copy_Path(const char* temp_name) { return Format_String("./data/%s", temp_name); }

}  // namespace

SettingsFile::SettingsFile(const char* name)
    : file_name(Duplicate_Host_Text(name)),
      temp_name(nullptr),
      ini(nullptr),
      change_reported(false) {
  if (file_name == nullptr) return;
  const size_t size = std::strlen("TEMP") + std::strlen(file_name) + 1;
  temp_name = static_cast<char*>(Host_Alloc_Array(static_cast<uint32_t>(size)));
  if (temp_name != nullptr) {
    std::snprintf(temp_name, size, "TEMP%s", file_name);
  } else {
    Host_Free_Array(file_name);
    file_name = nullptr;
  }
}

SettingsFile::~SettingsFile() {
  if (ini != nullptr && host_bindings.Release_Host_Ini != nullptr) {
    host_bindings.Release_Host_Ini(ini);
  }
  ini = nullptr;
  if (temp_name != nullptr) platform::Delete_File(Copy_Path(temp_name).text);
  Host_Free_Array(temp_name);
  Host_Free_Array(file_name);
}

bool SettingsFile::Can_Read() const {
  return file_name != nullptr && temp_name != nullptr && host_bindings.Load_Host_Ini != nullptr &&
         host_bindings.Release_Host_Ini != nullptr && host_bindings.Get_Ini_Int != nullptr &&
         host_bindings.Get_Ini_Bool != nullptr && host_bindings.Get_Ini_String != nullptr;
}

void SettingsFile::Load_File() {
  const FormattedText copy_path = Copy_Path(temp_name);
  const FormattedText source_path = Format_String("./%s", file_name);
  // A stale copy must never be loaded in place of a missing file.
  platform::Delete_File(copy_path.text);
  platform::Copy_File(source_path.text, copy_path.text);
  if (ini != nullptr) {
    host_bindings.Release_Host_Ini(ini);
    ini = nullptr;
  }
  // The host finds the bare name in its data directory.
  ini = host_bindings.Load_Host_Ini(temp_name);
}

void SettingsFile::Read_Int(const char* key, int32_t& field) {
  const int32_t old_value = field;
  field = host_bindings.Get_Ini_Int(ini, GENERAL_SECTION, key, DEFAULT_INT);
  field = host_bindings.Get_Ini_Int(ini, Map_Section(), key, field);
  if (field != old_value) Note_Change();
}

void SettingsFile::Read_Bool(const char* key, bool& field) {
  const bool old_value = field;
  field = host_bindings.Get_Ini_Bool(ini, GENERAL_SECTION, key, DEFAULT_BOOL);
  field = host_bindings.Get_Ini_Bool(ini, Map_Section(), key, field);
  if (field != old_value) Note_Change();
}

void SettingsFile::Read_Text(const char* key, char*& field) {
  char general[TEXT_BUFFER_SIZE];
  char final_text[TEXT_BUFFER_SIZE];
  host_bindings.Get_Ini_String(ini, GENERAL_SECTION, key, DEFAULT_TEXT, general, TEXT_BUFFER_SIZE);
  host_bindings.Get_Ini_String(ini, Map_Section(), key, general, final_text, TEXT_BUFFER_SIZE);

  const char* old_text = field != nullptr ? field : "";
  if (std::strcmp(old_text, final_text) == 0) return;
  // Without a block for the new text the field keeps its old one.
  char* new_text = Duplicate_Host_Text(final_text);
  if (new_text == nullptr) return;
  Host_Free_Array(field);
  field = new_text;
  Note_Change();
}

void SettingsFile::Note_Change() {
  if (change_reported) return;
  change_reported = true;
  const FormattedText message =
      Format_String("New settings detected and loaded from %s!", file_name);
  Write_Game_Log("_GENERAL", message.text);
}
