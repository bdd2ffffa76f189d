#include "plugin/status_line.h"

#include <cstdio>
#include <cstring>

#include "host/command_table.h"
#include "host/host_build.h"
#include "log/format_string.h"
#include "log/game_log.h"
#include "plugin/hook_registrations.h"
#include "plugin/module_state.h"
#include "plugin/plugin_version.h"
#include "plugin/status_line_pieces.h"
#include "settings/idle_settings.h"

namespace {

// The page text a settings file may give is at most 499 characters; more is cut.
constexpr int PAGE_TEXT_SHOWN = 499;
// An action command runs cut to the console's 255 characters: no more of it is shown.
constexpr int ACTION_TEXT_SHOWN = 255;
// The names exempt shown, followed by "..." where the list is longer.
constexpr int EXEMPT_TEXT_SHOWN = 200;

// Every name of the address book joined by ", " and the terminator.
constexpr size_t LEFT_OUT_TEXT_SIZE = 400;

// A text built piece by piece within its buffer; what does not fit is cut.
struct PieceText {
  char text[LEFT_OUT_TEXT_SIZE];
  size_t length = 0;

  void Append(const char* piece) {
    const int written = std::snprintf(text + length, sizeof(text) - length, "%s", piece);
    if (written < 0) return;
    length += static_cast<size_t>(written);
    if (length >= sizeof(text)) length = sizeof(text) - 1;
  }
};

// The names of the bindings the host build left empty, "none" when every
// one is bound, "all" when none is.
PieceText Bindings_Left_Out() {
  PieceText names{};
  names.text[0] = '\0';
  size_t left_out = 0;
  size_t total = 0;
#define STILLMARK_LEFT_OUT_NAME(name, ...)               \
  ++total;                                               \
  if (host_binding_states.name != BindingState::BOUND) { \
    if (left_out++ > 0) names.Append(", ");              \
    names.Append(#name);                                 \
  }
  STILLMARK_HOST_BINDINGS(STILLMARK_LEFT_OUT_NAME)
#undef STILLMARK_LEFT_OUT_NAME
  if (left_out == 0 || left_out == total) {
    names.length = 0;
    names.Append(left_out == 0 ? "none" : "all");
  }
  return names;
}

const char* Flag(bool value) { return value ? "true" : "false"; }

// A settings text, or the empty text where the host gave no block for it.
const char* Text_Of(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

void Write_Status_Line() {
  const FormattedText build = Host_Build_Piece();
  const PieceText left_out = Bindings_Left_Out();
  if (settings == nullptr) {
    const FormattedText message = Format_String(
        "%s %s: %s; bindings left out: %s; %s; the plug-in stays idle", PLUGIN_DISPLAY_NAME,
        PLUGIN_VERSION, build.text, left_out.text, No_Settings_Piece());
    Write_Game_Log(GENERAL_LOG_HEADER, message.text);
    return;
  }
  const FormattedText registrations = Missing_Registrations_Piece();
  const FormattedText map = Map_Section_Piece(settings->map_section);
  const char* exempt = Text_Of(settings->exempt_players);
  // At most about 2000 characters with the header (tests/plugin/status_line_causes_test.cpp):
  // every binding a settings object can do without left out, every registration missing, a map
  // name of 256 and every text and number at its longest; within the game log's 2047 with the
  // stamp. The note on exemptions comes only with no list, which is then shown empty.
  const FormattedText message = Format_String(
      "%s %s: %s; bindings left out: %s; %ssettings from %s, %s; wait_time=%d score_threshold=%d "
      "pm_afk_marked_player=%s no_pointscheck_dead_pp=%s no_pointscheck_dead_ref=%s "
      "pm_marked_player_string=\"%.*s\" report_when=%s min_players=%d page_after=%d "
      "action_after=%d action_command=\"%.*s\" exempt_players=\"%.*s%s\" "
      "reload_on_map_change=%s%s",
      PLUGIN_DISPLAY_NAME, PLUGIN_VERSION, build.text, left_out.text, registrations.text,
      Settings_Source_Text(settings->source), map.text, static_cast<int>(settings->wait_time),
      static_cast<int>(settings->score_threshold), Flag(settings->pm_afk_marked_player),
      Flag(settings->no_pointscheck_dead_pp), Flag(settings->no_pointscheck_dead_ref),
      PAGE_TEXT_SHOWN, Text_Of(settings->pm_marked_player_string), Text_Of(settings->report_when),
      static_cast<int>(settings->min_players), static_cast<int>(settings->page_after),
      static_cast<int>(settings->action_after), ACTION_TEXT_SHOWN,
      Text_Of(settings->action_command), EXEMPT_TEXT_SHOWN, exempt,
      std::strlen(exempt) > static_cast<size_t>(EXEMPT_TEXT_SHOWN) ? "..." : "",
      Flag(settings->reload_on_map_change), Exemptions_Note(settings));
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
