#include "plugin/status_line.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/command_table.h"
#include "host/host_build.h"
#include "host/plugin_identity.h"
#include "idle/bounded_text.h"
#include "log/format_string.h"
#include "log/game_log.h"
#include "plugin/address_file_status.h"
#include "plugin/hook_registrations.h"
#include "plugin/status_line_pieces.h"
#include "settings/idle_settings.h"

namespace {

// Every name of the address book joined by ", " and the terminator.
constexpr size_t LEFT_OUT_TEXT_SIZE = 400;

// A text built piece by piece within its buffer; what does not fit is cut.
template <size_t SIZE>
struct PieceText {
  char text[SIZE];
  size_t length = 0;

  void Append(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list values;
    va_start(values, format);
    const int written = std::vsnprintf(text + length, sizeof(text) - length, format, values);
    va_end(values);
    if (written < 0) return;
    length += static_cast<size_t>(written);
    if (length >= sizeof(text)) length = sizeof(text) - 1;
  }
};

// The names of the bindings the host build left empty, "none" when every
// one is bound, "all" when none is.
PieceText<LEFT_OUT_TEXT_SIZE> Bindings_Left_Out() {
  PieceText<LEFT_OUT_TEXT_SIZE> names{};
  names.text[0] = '\0';
  size_t left_out = 0;
  size_t total = 0;
#define STILLMARK_LEFT_OUT_NAME(name, ...)               \
  ++total;                                               \
  if (host_binding_states.name != BindingState::BOUND) { \
    if (left_out++ > 0) names.Append(", ");              \
    names.Append("%s", #name);                           \
  }
  STILLMARK_HOST_BINDINGS(STILLMARK_LEFT_OUT_NAME)
#undef STILLMARK_LEFT_OUT_NAME
  if (left_out == 0 || left_out == total) {
    names.length = 0;
    names.Append("%s", left_out == 0 ? "none" : "all");
  }
  return names;
}

// A settings text, or the empty text where the host gave no block for it.
const char* Text_Of(const char* text) { return text != nullptr ? text : ""; }

// Every key's "key=value", separated by blanks, each text no longer than its
// status form shows.
using SettingsText = PieceText<FORMAT_BUFFER_SIZE>;

// One key's value as the key table's status form shows it, after a blank
// unless it is the first.
void Append_Value(SettingsText& line, const char* key, int32_t value, StatusForm) {
  line.Append("%s%s=%d", line.length > 0 ? " " : "", key, static_cast<int>(value));
}
void Append_Value(SettingsText& line, const char* key, bool value, StatusForm) {
  line.Append("%s%s=%s", line.length > 0 ? " " : "", key, value ? "true" : "false");
}
void Append_Value(SettingsText& line, const char* key, const char* value, StatusForm form) {
  const char* text = Text_Of(value);
  if (!form.quoted) {
    line.Append("%s%s=%s", line.length > 0 ? " " : "", key, text);
    return;
  }
  const bool cut = form.marks_cut && std::strlen(text) > static_cast<size_t>(form.shown);
  line.Append("%s%s=\"%.*s%s\"", line.length > 0 ? " " : "", key, static_cast<int>(form.shown),
              text, cut ? "..." : "");
}

// After a count of checks in a row: the seconds it stands for with the
// wait_time in force, or what its 0 means.
void Append_Seconds(SettingsText& line, int32_t count, StatusForm form, const SettingRule& rule) {
  if (!form.seconds) return;
  if (count == 0 && rule.zero_means[0] != '\0') {
    line.Append(" (%s)", rule.zero_means);
    return;
  }
  line.Append(" (%lld s)", static_cast<long long>(Count_Seconds(count, settings->wait_time)));
}
void Append_Seconds(SettingsText&, bool, StatusForm, const SettingRule&) {}
void Append_Seconds(SettingsText&, const char*, StatusForm, const SettingRule&) {}

SettingsText Settings_Values() {
  SettingsText line{};
  line.text[0] = '\0';
#define STILLMARK_STATUS_VALUE(key, type, default_value, construction, rule, form) \
  Append_Value(line, #key, settings->key, form);                                   \
  Append_Seconds(line, settings->key, form, rule);
  STILLMARK_SETTINGS_KEYS(STILLMARK_STATUS_VALUE)
#undef STILLMARK_STATUS_VALUE
  return line;
}

}  // namespace

void Write_Status_Line() {
  const FormattedText build = Host_Build_Piece();
  const auto left_out = Bindings_Left_Out();
  const AddressFilePiece address_file = Address_File_Piece();
  if (settings == nullptr) {
    const FormattedText message = Format_String(
        "%s %s: %s; bindings left out: %s; %s; %s; the plug-in stays idle", PLUGIN_DISPLAY_NAME,
        PLUGIN_VERSION, build.text, left_out.text, address_file.text, No_Settings_Piece());
    Write_Game_Log(GENERAL_LOG_HEADER, message.text);
    return;
  }
  const FormattedText registrations = Missing_Registrations_Piece();
  const FormattedText map = Map_Section_Piece(settings->map_section);
  const SettingsText values = Settings_Values();
  // At most about 2000 characters with the header
  // (tests/plugin/status_line_causes_test.cpp): every binding a settings
  // object can do without left out, every registration missing, a map name
  // at its longest and every text and number at its longest; within the game
  // log's 2047 with the stamp. The note on exemptions comes only with no
  // list, which is then shown empty.
  const FormattedText message = Format_String(
      "%s %s: %s; bindings left out: %s; %s; %ssettings from %s, %s; %s%s", PLUGIN_DISPLAY_NAME,
      PLUGIN_VERSION, build.text, left_out.text, address_file.text, registrations.text,
      Settings_Source_Text(settings->source), map.text, values.text, Exemptions_Note(settings));
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}

// At most 1733 characters with the header, both map names and every value at
// their longest (tests/plugin/settings_map_reload_test.cpp).
void Write_Map_Line() {
  if (settings == nullptr) return;
  FormattedText maps;
  BoundedText text(maps.text);
  text.Append_Word("map ");
  text.Append_Printable(settings->map_seen);
  text.Append_Word("; settings as read on map ");
  text.Append_Printable(settings->loaded_for_map[0] != '\0' ? settings->loaded_for_map : "(none)");
  const SettingsText values = Settings_Values();
  const FormattedText message =
      Format_String("%s %s: %s; %s%s", PLUGIN_DISPLAY_NAME, PLUGIN_VERSION, maps.text, values.text,
                    Exemptions_Note(settings));
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}

void Write_Refused_Table_Line(uint32_t size, uint32_t version) {
  const FormattedText message = Format_String(
      "%s %s: the command table was refused (size %u, version %u; expected %u and %u); the "
      "plug-in stays idle",
      PLUGIN_DISPLAY_NAME, PLUGIN_VERSION, static_cast<unsigned>(size),
      static_cast<unsigned>(version), static_cast<unsigned>(HOST_COMMAND_TABLE_SIZE),
      static_cast<unsigned>(HOST_COMMAND_TABLE_VERSION));
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}

void Write_Incomplete_Start_Up_Line(const char* missing) {
  const FormattedText message =
      Format_String("%s %s: start-up could not complete: no memory for %s; the plug-in stays idle",
                    PLUGIN_DISPLAY_NAME, PLUGIN_VERSION, missing);
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}
