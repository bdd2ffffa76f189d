/*
 * Turns the start-up results and the settings handed in into ready wordings, testing each cause in
 * turn and changing no state.
 */
#include "plugin/status_line_pieces.h"

#include "host/host_build.h"
#include "idle/bounded_text.h"
#include "settings/idle_settings.h"

FormattedText Host_Build_Piece() {
  // A valid build index wins; the probe outcome matters only without one. HOST_BUILD_COUNT itself
  // is out of range.
  if (HostBuild >= 0 && HostBuild < HOST_BUILD_COUNT) {
    return Format_String("host build %d", static_cast<int>(HostBuild));
  }
  if (host_probe_outcome == HostProbeOutcome::UNREADABLE) {
    return Format_String("the host's memory could not be read at any build probe");
  }
  return Format_String("no host build recognised");
}

const char* No_Settings_Piece() {
  if (HostBuild >= 0 && HostBuild < HOST_BUILD_COUNT) {
    return "no settings: the host gave no memory for them";
  }
  return "no settings";
}

FormattedText Map_Section_Piece(const char* map_section) {
  // The name must not be null: its first byte is read unchecked.
  if (map_section[0] == '\0') return Format_String("no map section");
  FormattedText piece;
  BoundedText text(piece.text);
  text.Append_Word("map section ");
  text.Append_Printable(map_section);
  return piece;
}

const char* Exemptions_Note(const IdleSettings* settings) {
  // Only a null list counts as unknown; a list that exists but is empty adds no note.
  if (settings == nullptr || settings->exempt_players != nullptr) return "";
  return "; exempt_players could not be held (the host gave no memory for it): nobody is paged or "
         "acted on";
}
