#include "settings/idle_settings.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "host/host_memory.h"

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

// One key's read, by the type of its field.
void Read_Key(SettingsFile& file, const char* key, int32_t& field, int32_t default_value,
              const SettingRule& rule) {
  file.Read_Int(key, field, default_value, Range_Of(rule, default_value));
}
void Read_Key(SettingsFile& file, const char* key, bool& field, bool default_value,
              const SettingRule&) {
  file.Read_Bool(key, field, default_value);
}
void Read_Key(SettingsFile& file, const char* key, char*& field, const char* default_text,
              const SettingRule& rule) {
  file.Read_Text(key, field, default_text, &rule);
}

}  // namespace

// The flags have no meaning before the first load; they start clear so that
// the first load compares against a definite value.
#define STILLMARK_SETTING_CONSTRUCTION(key, type, default_value, construction, ...) \
  key(Construction_Value(construction)),
IdleSettings::IdleSettings()
    : SettingsFile("stillmark.ini"),
      STILLMARK_SETTINGS_KEYS(STILLMARK_SETTING_CONSTRUCTION) report_all(false),
      idle_sign_set(ALL_IDLE_SIGNS) {}
#undef STILLMARK_SETTING_CONSTRUCTION

IdleSettings::~IdleSettings() {
#define STILLMARK_SETTING_RELEASE(key, ...) Release(key);
  STILLMARK_SETTINGS_KEYS(STILLMARK_SETTING_RELEASE)
#undef STILLMARK_SETTING_RELEASE
}

void IdleSettings::Load() {
  if (!Has_Names()) return;
  Load_File();
  change_reported = false;
#define STILLMARK_SETTING_READ(key, type, default_value, construction, rule, ...) \
  Read_Key(*this, #key, key, default_value, rule);
  STILLMARK_SETTINGS_KEYS(STILLMARK_SETTING_READ)
#undef STILLMARK_SETTING_READ
  report_all = report_when != nullptr && std::strcmp(report_when, "all") == 0;
  // A refused list holds the default already.
  idle_sign_set = idle_signs != nullptr ? Choice_Set(IDLE_SIGN_WORDS, idle_signs) : ALL_IDLE_SIGNS;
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
