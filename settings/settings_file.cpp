#include "settings/settings_file.h"

#include <cstdio>
#include <cstring>

#include "host/host_build.h"
#include "host/host_handovers.h"
#include "host/host_memory.h"
#include "log/format_string.h"
#include "log/game_log.h"
#include "platform/platform.h"
#include "settings/ini_file_contents.h"
#include "settings/system_ini.h"

namespace {

constexpr const char* GENERAL_SECTION = "General";

// What a read is given as its default when the load must tell a key no
// section sets: a result equal to it found the key nowhere. No line of a file
// holds a line break. An integer can be written as low as INT_NOT_SET: only
// that result is asked again, as a text.
constexpr int32_t INT_NOT_SET = INT32_MIN;
constexpr const char* TEXT_NOT_SET = "\n\x01";

// A list that may have been cut (the buffers were all the host gave) is not used.
constexpr const char* WHOLE_LIST_NOT_READ =
    "may hold more than the plug-in could read (the host gave no memory for the whole list); "
    "it is not used: nobody is exempt";

bool Noted(const char* not_set) { return not_set != nullptr && not_set[0] != '\0'; }

// A map name as the session record holds it, up to its first NUL and never
// past the record's field: a name the host left unterminated is the field's
// 256 characters, and nothing after them is read.
using MapName = char[HOST_MAP_NAME_CAPACITY + 1];

// The session record's map name into a field; no record gives the empty name.
void Copy_Map_Name(const HostSession* session, MapName& field) {
  size_t length = 0;
  if (session != nullptr) {
    while (length < HOST_MAP_NAME_CAPACITY && session->map_name[length] != '\0') {
      field[length] = session->map_name[length];
      ++length;
    }
  }
  field[length] = '\0';
}

// Blanks alone are no name: the system reader drops the blanks around a
// section's name, which would leave the empty name and read the lines above
// the first section.
bool Blank_Name(const char* name) {
  for (const char* at = name; *at != '\0'; ++at) {
    if (std::strchr(" \t\r\n\v\f\x1A", *at) == nullptr) return false;
  }
  return true;
}

// The current map's section, looked up again on every read in the session
// record received with Orvex_Plugin_Load, into `name`; null before the host
// gave one.
const char* Map_Section(MapName& name) {
  if (host_session == nullptr) return nullptr;
  Copy_Map_Name(host_session, name);
  return name;
}

// The system reader never gets the empty name, nor one of blanks alone.
const char* System_Map_Section(MapName& name) {
  const char* section = Map_Section(name);
  return section != nullptr && !Blank_Name(section) ? section : nullptr;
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
    MapName name;
    const char* map = Map_Section(name);
    if (map != nullptr) value = host_bindings.Get_Ini_Int(file.ini, map, key, value);
  } else if (file.source == SettingsSource::SYSTEM_INI) {
    const FormattedText path = Source_Path(file.file_name);
    value = System_Ini_Int(path.text, GENERAL_SECTION, key, value);
    MapName name;
    const char* map = System_Map_Section(name);
    if (map != nullptr) value = System_Ini_Int(path.text, map, key, value);
  }
  return value;
}

bool Bool_Value(const SettingsFile& file, const char* key, bool default_value) {
  bool value = default_value;
  if (file.source == SettingsSource::HOST_INI) {
    value = host_bindings.Get_Ini_Bool(file.ini, GENERAL_SECTION, key, value);
    MapName name;
    const char* map = Map_Section(name);
    if (map != nullptr) value = host_bindings.Get_Ini_Bool(file.ini, map, key, value);
  } else if (file.source == SettingsSource::SYSTEM_INI) {
    const FormattedText path = Source_Path(file.file_name);
    value = System_Ini_Bool(path.text, GENERAL_SECTION, key, value);
    MapName name;
    const char* map = System_Map_Section(name);
    if (map != nullptr) value = System_Ini_Bool(path.text, map, key, value);
  }
  return value;
}

// The two buffers of a text read, each of `size` bytes: the map read's default
// is the general one's text. A value is read into SETTINGS_TEXT_BUFFER_SIZE
// bytes; a value read whole (a name list) into blocks from the host that hold
// any value the file can hold.
struct TextBuffers {
  char general_room[SETTINGS_TEXT_BUFFER_SIZE];
  char text_room[SETTINGS_TEXT_BUFFER_SIZE];
  char* general = general_room;
  char* text = text_room;
  uint32_t size = SETTINGS_TEXT_BUFFER_SIZE;

  explicit TextBuffers(uint32_t wanted) {
    if (wanted <= SETTINGS_TEXT_BUFFER_SIZE) return;
    auto* first = static_cast<char*>(Host_Alloc_Array(wanted));
    auto* second = first != nullptr ? static_cast<char*>(Host_Alloc_Array(wanted)) : nullptr;
    if (second == nullptr) {
      Host_Free_Array(first);
      return;
    }
    general = first;
    text = second;
    size = wanted;
  }
  ~TextBuffers() {
    if (general != general_room) Host_Free_Array(general);
    if (text != text_room) Host_Free_Array(text);
  }
  TextBuffers(const TextBuffers&) = delete;
  TextBuffers& operator=(const TextBuffers&) = delete;
};

// Room for any value of the file at path as a reader hands it over: its
// bytes twice over (a reader that converts a UTF-16 file gives at most three
// bytes for two of the file), and the terminator.
uint32_t Whole_Value_Size(const char* path) {
  std::FILE* stream = std::fopen(path, "rb");
  if (stream == nullptr) return SETTINGS_TEXT_BUFFER_SIZE;
  const long bytes = std::fseek(stream, 0, SEEK_END) == 0 ? std::ftell(stream) : -1;
  std::fclose(stream);
  if (bytes < 0) return SETTINGS_TEXT_BUFFER_SIZE;
  constexpr uint64_t MOST = UINT32_MAX / 2 - 1;
  const auto size = static_cast<uint64_t>(bytes);
  return static_cast<uint32_t>((size < MOST ? size : MOST) * 2 + 1);
}

void Text_Value(const SettingsFile& file, const char* key, const char* default_text,
                TextBuffers& buffers);

// Whether a section of the load's source sets the key at all.
bool Key_Set(const SettingsFile& file, const char* key) {
  TextBuffers buffers(SETTINGS_TEXT_BUFFER_SIZE);
  Text_Value(file, key, TEXT_NOT_SET, buffers);
  return std::strcmp(buffers.text, TEXT_NOT_SET) != 0;
}

void Text_Value(const SettingsFile& file, const char* key, const char* default_text,
                TextBuffers& buffers) {
  char* general = buffers.general;
  char* text = buffers.text;
  const uint32_t size = buffers.size;
  std::snprintf(general, size, "%s", default_text);
  MapName name;
  const char* map = nullptr;
  if (file.source == SettingsSource::HOST_INI) {
    host_bindings.Get_Ini_String(file.ini, GENERAL_SECTION, key, default_text, general,
                                 static_cast<int>(size));
    map = Map_Section(name);
    if (map != nullptr) {
      host_bindings.Get_Ini_String(file.ini, map, key, general, text, static_cast<int>(size));
    }
  } else if (file.source == SettingsSource::SYSTEM_INI) {
    const FormattedText path = Source_Path(file.file_name);
    System_Ini_Text(path.text, GENERAL_SECTION, key, default_text, general, size);
    map = System_Map_Section(name);
    if (map != nullptr) System_Ini_Text(path.text, map, key, general, text, size);
  }
  if (map == nullptr) std::snprintf(text, size, "%s", general);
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
  // A copy that stays (a data directory that refuses the deletion) is said
  // once, here: the operator has to remove it.
  if (temp_name != nullptr) {
    const FormattedText copy_path = Copy_Path(temp_name);
    if (!platform::Delete_File(copy_path.text)) {
      const FormattedText message =
          Format_String("%s could not be deleted at shut-down and stays behind", copy_path.text);
      Write_Game_Log(GENERAL_LOG_HEADER, message.text);
    }
  }
  Host_Free_Array(temp_name);
  Host_Free_Array(file_name);
}

bool SettingsFile::Has_Names() const { return file_name != nullptr && temp_name != nullptr; }

bool SettingsFile::Map_Changed() const {
  MapName name;
  const char* map = Map_Section(name);
  return map != nullptr && std::strcmp(loaded_for_map, map) != 0;
}

bool SettingsFile::See_Map_Change() {
  MapName name;
  const char* map = Map_Section(name);
  if (map == nullptr || std::strcmp(map_seen, map) == 0) return false;
  std::memcpy(map_seen, name, sizeof(map_seen));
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
  // A stale copy must never be loaded in place of a missing file. One that
  // cannot be deleted is written over only where it is not read-only (and
  // keeps its attribute); else the copy fails and the defaults are used.
  platform::Delete_File(copy_path.text);
  Release_Ini();
  map_section[0] = '\0';
  source = SettingsSource::DEFAULTS;
  Copy_Map_Name(host_session, loaded_for_map);
  Copy_Map_Name(host_session, map_seen);

  if (!platform::Is_File(source_path.text)) {
    Report_Defaults("%s was not found in the working directory; the defaults are in use");
    return;
  }
  const bool host_ini = Host_Ini_Bound();
  // A file no reader could read, or one that sets nothing, is said to be so:
  // the change notice is for values a file gave.
  switch (Inspect_Ini_File(source_path.text)) {
    case IniFileContents::UNREADABLE:
      Report_Defaults("%s was found but could not be loaded; the defaults are in use");
      return;
    case IniFileContents::EMPTY:
      Report_Defaults("%s is empty, so it sets nothing; the defaults are in use");
      return;
    case IniFileContents::NO_SECTION:
      Report_Defaults(
          "%s has no section header, so none of its keys is read; the defaults are in use");
      return;
    case IniFileContents::NO_KEY_IN_SECTION:
      Report_Defaults(
          "%s has no key under a section header, so it sets nothing; the defaults are "
          "in use");
      return;
    case IniFileContents::UTF16:
      // The system reader of Windows reads UTF-16 text; the host's does not.
      if (!host_ini) break;
      Report_Defaults(
          "%s is UTF-16 text, which the host's INI reader does not read; the defaults are in "
          "use");
      return;
    case IniFileContents::TEXT:
      break;
  }
  if (host_ini) {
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
    if (!platform::Ini_Path_Usable(source_path.text)) {
      Report_Defaults("%s was found but could not be loaded; the defaults are in use");
      return;
    }
    source = SettingsSource::SYSTEM_INI;
  }
  // Kept for a status line; a name of blanks alone is no section.
  Copy_Map_Name(host_session, map_section);
  if (Blank_Name(map_section)) map_section[0] = '\0';
}

void SettingsFile::Report_Defaults(const char* reason_format) {
  const FormattedText message = Format_String(reason_format, file_name);
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}

void SettingsFile::Read_Int(const char* key, int32_t& field, int32_t default_value, IntRange range,
                            const char* not_set) {
  const int32_t old_value = field;
  int32_t given = Int_Value(*this, key, Noted(not_set) ? INT_NOT_SET : default_value);
  bool unset = false;
  if (Noted(not_set) && given == INT_NOT_SET) {
    unset = !Key_Set(*this, key);
    // Set, but to no number (the default came back) or to the lowest one:
    // read again with the key's own default.
    given = unset ? default_value : Int_Value(*this, key, default_value);
  }
  field = given < range.minimum ? range.used_below : given;
  if (field != old_value) Note_Change();
  if (given < range.minimum) {
    const FormattedText message =
        Format_String("%s %d is below %d; %d is used", key, static_cast<int>(given),
                      static_cast<int>(range.minimum), static_cast<int>(range.used_below));
    Write_Game_Log(GENERAL_LOG_HEADER, message.text);
  }
  if (unset) Report_Not_Set(key, not_set);
}

void SettingsFile::Read_Bool(const char* key, bool& field, bool default_value) {
  const bool old_value = field;
  field = Bool_Value(*this, key, default_value);
  if (field != old_value) Note_Change();
}

TextRead SettingsFile::Read_Text(const char* key, char*& field, const char* default_text,
                                 const SettingRule* rule) {
  // A name list is read whole: a name cut short could match another player.
  const bool whole = rule != nullptr && rule->text == TextKind::NAME_LIST;
  TextBuffers buffers(whole && source != SettingsSource::DEFAULTS
                          ? Whole_Value_Size(Source_Path(file_name).text)
                          : SETTINGS_TEXT_BUFFER_SIZE);
  const char* final_text = buffers.text;
  const bool noted = rule != nullptr && Noted(rule->not_set);
  Text_Value(*this, key, noted ? TEXT_NOT_SET : default_text, buffers);
  const bool unset = noted && std::strcmp(final_text, TEXT_NOT_SET) == 0;
  // A refused text leaves the default in the field.
  const char* refusal = rule != nullptr && !unset ? Text_Refusal(*rule, final_text) : nullptr;
  if (whole && std::strlen(final_text) + 1 >= buffers.size) refusal = WHOLE_LIST_NOT_READ;
  const bool refused = refusal != nullptr;
  const char* value = refused || unset ? default_text : final_text;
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
    const FormattedText message = Format_String("%s \"%s\" %s", key, final_text, refusal);
    Write_Game_Log(GENERAL_LOG_HEADER, message.text);
  }
  if (unset) return TextRead::NOT_SET;
  return refused ? TextRead::REFUSED : TextRead::TAKEN;
}

void SettingsFile::Report_Not_Set(const char* key, const char* what_is_used) {
  const FormattedText message = Format_String("%s is not set: %s", key, what_is_used);
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}

// Only a file's values give the notice: the defaults have their own line.
void SettingsFile::Note_Change() {
  if (change_reported || source == SettingsSource::DEFAULTS) return;
  change_reported = true;
  const FormattedText message =
      Format_String("New settings detected and loaded from %s!", file_name);
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}
