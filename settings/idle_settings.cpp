#include "settings/idle_settings.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "host/host_memory.h"
#include "log/format_string.h"
#include "log/game_log.h"
#include "settings/settings_file_findings.h"

IdleSettings* settings = nullptr;

namespace {

// A field's value until the first load, as the key table gives it.
int32_t Construction_Value(int32_t value) { return value; }
bool Construction_Value(bool value) { return value; }
char* Construction_Value(const char* text) { return Duplicate_Host_Text(text); }
char* Construction_Value(std::nullptr_t) { return nullptr; }

void Release(int32_t&) {}
void Release(bool&) {}
void Release(char*& text) {
  Host_Free_Array(text);
  text = nullptr;
}

// What an integer below the rule's least value is taken as.
IntRange Range_Of(const SettingRule& rule, int32_t default_value) {
  switch (rule.below_least) {
    case BelowLeast::TAKEN_AS_LEAST:
      return IntRange{rule.least, rule.least};
    case BelowLeast::TAKES_DEFAULT:
      return IntRange{rule.least, default_value};
    case BelowLeast::NO_LEAST:
      break;
  }
  return IntRange{};
}

// One key's read, by the type of its field; what a text read gave (a number
// and a flag are always taken: their lines are the read's own).
TextRead Read_Key(SettingsFile& file, const char* key, int32_t& field, int32_t default_value,
                  const SettingRule& rule) {
  file.Read_Int(key, field, default_value, Range_Of(rule, default_value), rule.not_set);
  return TextRead::TAKEN;
}
TextRead Read_Key(SettingsFile& file, const char* key, bool& field, bool default_value,
                  const SettingRule&) {
  file.Read_Bool(key, field, default_value);
  return TextRead::TAKEN;
}
TextRead Read_Key(SettingsFile& file, const char* key, char*& field, const char* default_text,
                  const SettingRule& rule) {
  return file.Read_Text(key, field, default_text, &rule);
}

// action_after asks for an action that no command makes: one line says the
// action is off.
void Report_Action_Without_Command(int32_t action_after, const char* action_command) {
  if (action_after <= 0 || action_command == nullptr || action_command[0] != '\0') return;
  const FormattedText message =
      Format_String(ACTION_WITHOUT_COMMAND, static_cast<int>(action_after));
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}

}  // namespace

// The flags have no meaning before the first load; they start clear so that
// the first load compares against a definite value.
#define STILLMARK_SETTING_CONSTRUCTION(key, type, default_value, construction, ...) \
  key(Construction_Value(construction)),
IdleSettings::IdleSettings()
    : SettingsFile("stillmark.ini"),
      STILLMARK_SETTINGS_KEYS(STILLMARK_SETTING_CONSTRUCTION) report_all(false),
      page_text_set(false),
      idle_sign_set(ALL_IDLE_SIGNS) {}
#undef STILLMARK_SETTING_CONSTRUCTION

IdleSettings::~IdleSettings() {
  Release_Name_List(exempt_names);
#define STILLMARK_SETTING_RELEASE(key, ...) Release(key);
  STILLMARK_SETTINGS_KEYS(STILLMARK_SETTING_RELEASE)
#undef STILLMARK_SETTING_RELEASE
}

void IdleSettings::Load() {
  if (!Has_Names()) return;
  Load_File();
  change_reported = false;
  page_text_set = true;
  bool action_refused = false;
  // The page text's key and its rule's not_set text, when no section set it.
  const char* page_key = nullptr;
  const char* page_not_set = nullptr;
  // Only a page text a section set, and the rule took, is ever sent.
#define STILLMARK_SETTING_READ(key, type, default_value, construction, rule, ...)         \
  switch (Read_Key(*this, #key, key, default_value, rule)) {                              \
    case TextRead::TAKEN:                                                                 \
      break;                                                                              \
    case TextRead::NOT_SET:                                                               \
      if (rule.text == TextKind::PAGE_TEXT) page_key = #key, page_not_set = rule.not_set; \
      [[fallthrough]];                                                                    \
    case TextRead::REFUSED:                                                               \
      if (rule.text == TextKind::PAGE_TEXT) page_text_set = false;                        \
      if (rule.text == TextKind::CONSOLE_ACTION) action_refused = true;                   \
      break;                                                                              \
  }
  STILLMARK_SETTINGS_KEYS(STILLMARK_SETTING_READ)
#undef STILLMARK_SETTING_READ
  report_all = report_when != nullptr && std::strcmp(report_when, "all") == 0;
  // A refused list holds the default already.
  idle_sign_set = idle_signs != nullptr ? Choice_Set(IDLE_SIGN_WORDS, idle_signs) : ALL_IDLE_SIGNS;
  if (!Parse_Name_List(exempt_players, exempt_names)) {
    Write_Game_Log(GENERAL_LOG_HEADER,
                   "exempt_players: the host gave no memory for the names; nobody is exempt");
  }
  // What the file holds that no read takes, by the rules of the check.
  if (source == SettingsSource::HOST_INI || source == SettingsSource::SYSTEM_INI) {
    const FormattedText path = Format_String("./%s", file_name);
    Report_Settings_Findings(path.text, file_name);
  }
  // Said only where a page would have been sent.
  if (page_key != nullptr && pm_afk_marked_player) Report_Not_Set(page_key, page_not_set);
  // A refused command has its own line.
  if (!action_refused) Report_Action_Without_Command(action_after, action_command);
}

IdleSettings* Create_Idle_Settings() {
  void* block = Host_Alloc(sizeof(IdleSettings));
  if (block == nullptr) return nullptr;
  return new (block) IdleSettings();
}

void Destroy_Idle_Settings(IdleSettings* settings) {
  if (settings == nullptr) return;
  settings->~IdleSettings();
  Host_Free(settings);
}
