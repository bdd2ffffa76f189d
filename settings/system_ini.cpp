#include "settings/system_ini.h"

#include "platform/platform.h"
#include "settings/ini_values.h"
#include "settings/setting_rules.h"

namespace {

// A value cut to this length still reads as the same number or word.
constexpr uint32_t VALUE_CAPACITY = SETTINGS_TEXT_BUFFER_SIZE;

}  // namespace

// An empty value and an absent key both read as "", which gives the default.
int32_t System_Ini_Int(const char* path, const char* section, const char* key,
                       int32_t default_value) {
  char text[VALUE_CAPACITY];
  platform::Read_Ini_Text(path, section, key, "", text, VALUE_CAPACITY);
  int32_t value = default_value;
  Parse_Ini_Int(text, value);
  return value;
}

bool System_Ini_Bool(const char* path, const char* section, const char* key, bool default_value) {
  char text[VALUE_CAPACITY];
  platform::Read_Ini_Text(path, section, key, "", text, VALUE_CAPACITY);
  bool value = default_value;
  Parse_Ini_Bool(text, value);
  return value;
}

void System_Ini_Text(const char* path, const char* section, const char* key,
                     const char* default_text, char* buffer, uint32_t size) {
  platform::Read_Ini_Text(path, section, key, default_text, buffer, size);
}
