#include "settings/settings_file.h"

#include <cstdio>
#include <cstring>

#include "host/host_build.h"
#include "host/host_handovers.h"
#include "host/host_memory.h"
#include "log/format_string.h"
#include "log/game_log.h"
#include "platform/platform.h"
#include "settings/system_ini.h"

namespace {

constexpr const char* GENERAL_SECTION = "General";

// The current map's section, looked up again on every read in the session
// record received with Orvex_Plugin_Load; null before the host gave one.
const char* Map_Section() { return host_session != nullptr ? host_session->map_name : nullptr; }

// The system reader never gets the empty name: it would read the lines above
// the first section.
const char* System_Map_Section() {
  const char* section = Map_Section();
  if (section == nullptr) return nullptr;
  // The reader drops the blanks around a section's name, so a name of blanks
  // alone would be the empty name and read the lines above the first section.
  for (const char* at = section; *at != '\0'; ++at) {
    if (std::strchr(" \t\r\n\v\f", *at) == nullptr) return section;
  }
  return nullptr;
}

// A map name of the session record into a field of its size; a name the
// host left unterminated is cut; no record gives the empty name.
void Copy_Map_Name(const char* map, char (&field)[HOST_MAP_NAME_CAPACITY]) {
  field[0] = '\0';
  for (size_t i = 0; map != nullptr && i + 1 < sizeof(field) && map[i] != '\0'; ++i) {
    field[i] = map[i];
    field[i + 1] = '\0';
  }
}

FormattedText Copy_Path(const char* temp_name) { return Format_String("./data/%s", temp_name); }
FormattedText Source_Path(const char* file_name) { return Format_String("./%s", file_name); }

bool Host_Ini_Bound() {
  return host_bindings.Load_Host_Ini != nullptr && host_bindings.Release_Host_Ini != nullptr &&
         host_bindings.Get_Ini_Int != nullptr && host_bindings.Get_Ini_Bool != nullptr &&
         host_bindings.Get_Ini_String != nullptr;
}

// A key's value from "General", then from the map section with the general
// value as its default, through the load's source; the default alone when
// the source is no file.
int32_t Int_Value(const SettingsFile& file, const char* key, int32_t default_value) {
  int32_t value = default_value;
  if (file.source == SettingsSource::HOST_INI) {
    value = host_bindings.Get_Ini_Int(file.ini, GENERAL_SECTION, key, value);
    const char* map = Map_Section();
    if (map != nullptr) value = host_bindings.Get_Ini_Int(file.ini, map, key, value);
  } else if (file.source == SettingsSource::SYSTEM_INI) {
    const FormattedText path = Source_Path(file.file_name);
    value = System_Ini_Int(path.text, GENERAL_SECTION, key, value);
    const char* map = System_Map_Section();
    if (map != nullptr) value = System_Ini_Int(path.text, map, key, value);
  }
  return value;
}

bool Bool_Value(const SettingsFile& file, const char* key, bool default_value) {
  bool value = default_value;
  if (file.source == SettingsSource::HOST_INI) {
    value = host_bindings.Get_Ini_Bool(file.ini, GENERAL_SECTION, key, value);
    const char* map = Map_Section();
    if (map != nullptr) value = host_bindings.Get_Ini_Bool(file.ini, map, key, value);
  } else if (file.source == SettingsSource::SYSTEM_INI) {
    const FormattedText path = Source_Path(file.file_name);
    value = System_Ini_Bool(path.text, GENERAL_SECTION, key, value);
    const char* map = System_Map_Section();
    if (map != nullptr) value = System_Ini_Bool(path.text, map, key, value);
  }
  return value;
}

// Two buffers of SETTINGS_TEXT_BUFFER_SIZE bytes: the map read's default is the
// general one's text.
void Text_Value(const SettingsFile& file, const char* key, const char* default_text,
                char (&text)[SETTINGS_TEXT_BUFFER_SIZE]) {
  char general[SETTINGS_TEXT_BUFFER_SIZE];
  std::snprintf(general, sizeof(general), "%s", default_text);
  const char* map = nullptr;
  if (file.source == SettingsSource::HOST_INI) {
    host_bindings.Get_Ini_String(file.ini, GENERAL_SECTION, key, default_text, general,
                                 SETTINGS_TEXT_BUFFER_SIZE);
    map = Map_Section();
    if (map != nullptr) {
      host_bindings.Get_Ini_String(file.ini, map, key, general, text, SETTINGS_TEXT_BUFFER_SIZE);
    }
  } else if (file.source == SettingsSource::SYSTEM_INI) {
    const FormattedText path = Source_Path(file.file_name);
    System_Ini_Text(path.text, GENERAL_SECTION, key, default_text, general,
                    SETTINGS_TEXT_BUFFER_SIZE);
    map = System_Map_Section();
    if (map != nullptr)
      System_Ini_Text(path.text, map, key, general, text, SETTINGS_TEXT_BUFFER_SIZE);
  }
  if (map == nullptr) std::snprintf(text, SETTINGS_TEXT_BUFFER_SIZE, "%s", general);
}

}  // namespace

const char* Settings_Source_Text(SettingsSource source) {
  switch (source) {
    case SettingsSource::DEFAULTS:
      return "defaults";
    case SettingsSource::HOST_INI:
      return "the host's INI";
    case SettingsSource::SYSTEM_INI:
      return "the system INI reader";
    case SettingsSource::NOT_LOADED:
      break;
  }
  return "not loaded";
}

SettingsFile::SettingsFile(const char* name)
    : file_name(Duplicate_Host_Text(name)),
      temp_name(nullptr),
      ini(nullptr),
      change_reported(false),
      source(SettingsSource::NOT_LOADED),
      map_section{},
      loaded_for_map{},
      map_seen{} {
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
  Release_Ini();
  if (temp_name != nullptr) platform::Delete_File(Copy_Path(temp_name).text);
  Host_Free_Array(temp_name);
  Host_Free_Array(file_name);
}

bool SettingsFile::Has_Names() const { return file_name != nullptr && temp_name != nullptr; }

bool SettingsFile::Map_Changed() const {
  const char* map = Map_Section();
  return map != nullptr && std::strncmp(loaded_for_map, map, sizeof(loaded_for_map) - 1) != 0;
}

bool SettingsFile::See_Map_Change() {
  const char* map = Map_Section();
  if (map == nullptr || std::strncmp(map_seen, map, sizeof(map_seen) - 1) == 0) return false;
  Copy_Map_Name(map, map_seen);
  return true;
}

void SettingsFile::Release_Ini() {
  // A handle exists only where every INI operation is bound.
  if (ini != nullptr) host_bindings.Release_Host_Ini(ini);
  ini = nullptr;
}

void SettingsFile::Load_File() {
  const FormattedText copy_path = Copy_Path(temp_name);
  const FormattedText source_path = Source_Path(file_name);
  // A stale copy must never be loaded in place of a missing file.
  platform::Delete_File(copy_path.text);
  Release_Ini();
  map_section[0] = '\0';
  source = SettingsSource::DEFAULTS;
  Copy_Map_Name(Map_Section(), loaded_for_map);
  Copy_Map_Name(Map_Section(), map_seen);

  if (!platform::Is_File(source_path.text)) {
    Report_Defaults("%s was not found in the working directory; the defaults are in use");
    return;
  }
  if (Host_Ini_Bound()) {
    // The host finds the bare name in its data directory. Without a copy
    // there (no data directory) it is not asked: it could only answer with
    // some other file or none.
    if (platform::Copy_File(source_path.text, copy_path.text)) {
      ini = host_bindings.Load_Host_Ini(temp_name);
    }
    if (ini == nullptr) {
      Report_Defaults("%s was found but could not be loaded; the defaults are in use");
      return;
    }
    source = SettingsSource::HOST_INI;
  } else {
    source = SettingsSource::SYSTEM_INI;
  }
  // Kept for a status line.
  Copy_Map_Name(Map_Section(), map_section);
}

void SettingsFile::Report_Defaults(const char* reason_format) {
  const FormattedText message = Format_String(reason_format, file_name);
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}

void SettingsFile::Read_Int(const char* key, int32_t& field, int32_t default_value,
                            IntRange range) {
  const int32_t old_value = field;
  const int32_t given = Int_Value(*this, key, default_value);
  field = given < range.minimum ? range.used_below : given;
  if (field != old_value) Note_Change();
  if (given < range.minimum) {
    const FormattedText message =
        Format_String("%s %d is below %d; %d is used", key, static_cast<int>(given),
                      static_cast<int>(range.minimum), static_cast<int>(range.used_below));
    Write_Game_Log(GENERAL_LOG_HEADER, message.text);
  }
}

void SettingsFile::Read_Bool(const char* key, bool& field, bool default_value) {
  const bool old_value = field;
  field = Bool_Value(*this, key, default_value);
  if (field != old_value) Note_Change();
}

void SettingsFile::Read_Text(const char* key, char*& field, const char* default_text,
                             const SettingRule* rule) {
  char final_text[SETTINGS_TEXT_BUFFER_SIZE];
  Text_Value(*this, key, default_text, final_text);
  // A refused text leaves the default in the field.
  const bool refused = rule != nullptr && !Text_Accepted(*rule, final_text);
  const char* value = refused ? default_text : final_text;
  const bool changed = std::strcmp(field != nullptr ? field : "", value) != 0;
  // Without a block for the new text the field holds no text at all, never
  // the old one in its place.
  if (changed || field == nullptr) {
    char* new_text = Duplicate_Host_Text(value);
    Host_Free_Array(field);
    field = new_text;
  }
  if (changed) Note_Change();
  if (refused) {
    const FormattedText message = Format_String("%s \"%s\" %s", key, final_text, rule->refusal);
    Write_Game_Log(GENERAL_LOG_HEADER, message.text);
  }
}

// Only a file's values give the notice: the defaults have their own line.
void SettingsFile::Note_Change() {
  if (change_reported || source == SettingsSource::DEFAULTS) return;
  change_reported = true;
  const FormattedText message =
      Format_String("New settings detected and loaded from %s!", file_name);
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}
