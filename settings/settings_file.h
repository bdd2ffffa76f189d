// A settings file read through the host's INI operations: the plug-in copies
// it into the host's data directory under a temporary name, has the host load
// the copy, and reads every key from "General" and then from the current map's
// section. All of its memory comes from the host allocator.
#pragma once

#include "host/host_types.h"

struct SettingsFile {
  char* file_name;       // "stillmark.ini"; a host text
  char* temp_name;       // "TEMP" and file_name; a host text of exactly that length
  HostIni ini;           // the host's loaded copy; null until the first load
  bool change_reported;  // the change notice was written during this load

  // Copies the name and forms the temporary name. Touches no file. When the
  // host gives no block for a name, both names stay null and nothing is read.
  explicit SettingsFile(const char* name);
  // Releases the host's INI, deletes the temporary copy and releases both names.
  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // True when the names exist and the host build has every INI operation.
  bool Can_Read() const;

  // Replaces the temporary copy with the current file and has the host load
  // it by its bare name. A missing file or data directory is not reported.
  void Load_File();

  // Each reader fills the field from "General" (default: 1, true, "null"),
  // then from the map section with the general value as its default, and
  // writes the load's one change notice when the field changed.
  void Read_Int(const char* key, int32_t& field);
  void Read_Bool(const char* key, bool& field);
  // field is a host text, replaced by a new one of at most 499 characters.
  void Read_Text(const char* key, char*& field);

 private:
  void Note_Change();
};
