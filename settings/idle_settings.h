// The idle detector's settings, read from stillmark.ini.
#pragma once

#include "settings/name_list.h"
#include "settings/settings_file.h"
#include "settings/settings_table.h"

// SettingsFile is a virtual base, and stays one: the system's design of the
// settings classes has IdleSettings hold its settings-file part as a virtual
// base class, so that an IdleSettings holds exactly one SettingsFile part.
struct IdleSettings : virtual SettingsFile {
  // One field per key of settings/settings_table.h, named after the key, in
  // the table's order. An integer holds 99999 and a flag is clear until the
  // first load. A text is a host text: the page text starts empty, the others
  // have none until the first load; each is null when the host gave no block
  // for it. A refused value holds the key's default.
#define STILLMARK_SETTING_FIELD(key, type, ...) SettingField<SettingType::type>::Type key;
  STILLMARK_SETTINGS_KEYS(STILLMARK_SETTING_FIELD)
#undef STILLMARK_SETTING_FIELD
  bool report_all;  // report_when is "all"
  // A section set the page text and its rule took it: without, no page is sent.
  bool page_text_set;
  // exempt_players parsed at each load.
  NameList exempt_names;
  // The signs idle_signs names (IDLE_SIGN_POSITION, ...); all three without
  // a text.
  uint32_t idle_sign_set;

  IdleSettings();
  // Releases the texts, then the settings file part.
  ~IdleSettings();

  // Loads the file and reads the keys in the table's order, writing at most
  // one change notice; a value below a key's least value is taken as the
  // table's rule says, and a text the rule refuses as the key's default, each
  // with a line saying so. Without names (no host block for them) the values
  // keep what they hold.
  void Load();
};

// The module's one settings object: made by the start-up, released at shut-down.
extern IdleSettings* settings;

// A new IdleSettings in a block from Host_Alloc; null, with nothing
// constructed, when the host gives no block.
IdleSettings* Create_Idle_Settings();

// Destroys the object and returns its block to the host. Null does nothing.
void Destroy_Idle_Settings(IdleSettings* settings);
