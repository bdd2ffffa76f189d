#include "tools/stillmark-host/cli/settings_keys.h"

#include "settings/setting_lookup.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

// The plug-in's own look-up (settings/setting_lookup.h), so that a name is a
// key, or the nearest key, to both alike.
const SettingKey* Find_Setting_Key(std::string_view name) {
  return ::Find_Setting_Key(name.data(), name.size());
}

const SettingKey& Nearest_Setting_Key(std::string_view name) {
  return ::Nearest_Setting_Key(name.data(), name.size());
}

const char* Key_Type_Name(KeyType type) {
  switch (type) {
    case KeyType::INTEGER:
      return "whole number";
    case KeyType::BOOLEAN:
      return "true or false";
    case KeyType::TEXT:
      return "text";
  }
  return "";
}

}  // namespace stillmark_host::cli
