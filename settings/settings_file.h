// A settings file: stillmark.ini in the working directory, read from "General"
// and then from the current map's section. Where the host build has every INI
// operation, the plug-in copies the file into the host's data directory under
// a temporary name, has the host load the copy and reads every key through
// the host. Where any of them is missing, the system's own INI reader reads
// the file in place. Without a file, or when the host cannot load it, every
// key takes its default, and one game-log line says so. All of its memory
// comes from the host allocator.
#pragma once

#include "host/host_records.h"
#include "host/host_types.h"
#include "settings/setting_rules.h"

// Where the values of the last load came from.
enum class SettingsSource : uint8_t {
  NOT_LOADED,  // never loaded (or no names): the construction values
  DEFAULTS,    // no file, or one the host could not load: every key's default
  HOST_INI,    // the host's INI operations, on the copy in the data directory
  SYSTEM_INI,  // the system's INI reader, on the file in the working directory
};

// A short text for a status line: "the host's INI", "the system INI reader",
// "defaults", "not loaded".
const char* Settings_Source_Text(SettingsSource source);

// What a text read gave the field.
enum class TextRead : uint8_t {
  TAKEN,    // a text a section set (or the default, for a key without a not_set text)
  REFUSED,  // the rule refused the text: the default, with its line
  NOT_SET,  // no section set a key with a not_set text: the default
};

// The least value an integer key takes, and what a value below it is taken as.
struct IntRange {
  int32_t minimum = INT32_MIN;
  int32_t used_below = INT32_MIN;
};

struct SettingsFile {
  char* file_name;        // "stillmark.ini"; a host text
  char* temp_name;        // "TEMP" and file_name; a host text of exactly that length
  HostIni ini;            // the host's loaded copy; null until a load gives one
  bool change_reported;   // the change notice was written during this load
  SettingsSource source;  // where the last load's values came from
  // The map section the last load read after "General"; empty when it read
  // none (no file, no session record, or a name of blanks alone). A map name
  // is at most the session record's field: 256 characters.
  char map_section[HOST_MAP_NAME_CAPACITY + 1];
  // The current map's name at the last load, whatever its source; empty
  // before the first load and without a session record.
  char loaded_for_map[HOST_MAP_NAME_CAPACITY + 1];
  // The current map's name when the module last saw the map change (or at
  // the last load): a change of map is a name other than this one.
  char map_seen[HOST_MAP_NAME_CAPACITY + 1];

  // Copies the name and forms the temporary name. Touches no file. When the
  // host gives no block for a name, both names stay null and nothing is read.
  explicit SettingsFile(const char* name);
  // Releases the host's INI, deletes the temporary copy (one game-log line
  // when it cannot be deleted) and releases both names.
  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // True when both names exist.
  bool Has_Names() const;

  // Whether the session record names another map than the one the last load
  // was made on (a name the host left unterminated is the field's
  // HOST_MAP_NAME_CAPACITY characters). False without a session record.
  bool Map_Changed() const;
  // Whether the session record names another map than map_seen, as
  // Map_Changed compares; if so, map_seen takes the new name.
  bool See_Map_Change();

  // Deletes any temporary copy and releases the previous handle, then finds
  // the source for this load: the host's INI (a fresh copy loaded by its bare
  // name), the system reader, or the defaults with one game-log line naming
  // the file that was not found, could not be loaded, or sets nothing (empty,
  // no section header, no key under one, or UTF-16 where the host's INI
  // would read it).
  void Load_File();

  // Each reader fills the field from "General" (with the key's default: 1,
  // true and "null" unless a key names its own), then from the map section
  // with the general value as its default (with the defaults source: the
  // default alone), and writes the load's one change notice when a file's
  // value changed the field.
  // A value below range.minimum is taken as range.used_below, with one
  // game-log line saying so. With a not_set text, a key no section sets
  // takes the default with the line `<key> is not set: <not_set>`.
  void Read_Int(const char* key, int32_t& field, int32_t default_value = 1,
                IntRange range = IntRange{}, const char* not_set = nullptr);
  void Read_Bool(const char* key, bool& field, bool default_value = true);
  // field is a host text, replaced by a new one of at most
  // SETTINGS_TEXT_LIMIT characters; null when the host gives no block for it.
  // A text the rule does not accept (Text_Accepted) is taken as the default,
  // with one game-log line `<key> "<text>" <the refusal>` (Text_Refusal);
  // with the rule's not_set text, a key no section sets takes the default
  // and the result says so (the caller writes its line, Report_Not_Set,
  // where the value matters).
  TextRead Read_Text(const char* key, char*& field, const char* default_text = "null",
                     const SettingRule* rule = nullptr);

  // The game-log line `<key> is not set: <what_is_used>`.
  void Report_Not_Set(const char* key, const char* what_is_used);

 private:
  void Note_Change();
  // One game-log line: reason_format with the file name, after which the
  // defaults are in use.
  void Report_Defaults(const char* reason_format);
  void Release_Ini();
};
