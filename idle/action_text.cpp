#include "idle/action_text.h"

#include <cstring>

#include "idle/bounded_text.h"
#include "idle/report_text.h"

void Compose_Action_Command(const char* command_text, int32_t player_id,
                            char (&command)[IDLE_ACTION_BYTES]) {
  BoundedText text(command);
  // The text around the "%d" is copied, never read as a format.
  const char* id_at = std::strstr(command_text, "%d");
  if (id_at == nullptr) {
    text.Append_Text(command_text);
    return;
  }
  text.Append_Part(command_text, static_cast<size_t>(id_at - command_text));
  text.Append_Int(player_id);
  text.Append_Text(id_at + 2);
}

void Compose_Action_Line(const char* name, int32_t player_id, int32_t reports, const char* command,
                         char (&line)[IDLE_ACTION_LINE_BYTES]) {
  BoundedText text(line);
  text.Append_Word("Stillmark ran the action for ");
  if (name != nullptr) {
    // The name as a report shows it, cut where a report line ends.
    char shown[IDLE_REPORT_BYTES];
    BoundedText shown_name(shown);
    shown_name.Append_Printable(name);
    text.Append_Text(shown);
    text.Append_Word(" (player ");
    text.Append_Int(player_id);
    text.Append_Word(")");
  } else {
    text.Append_Word("player ");
    text.Append_Int(player_id);
  }
  text.Append_Word(" after ");
  text.Append_Int(reports);
  if (reports == 1) {
    text.Append_Word(" report in a row: ");
  } else {
    text.Append_Word(" reports in a row: ");
  }
  text.Append_Text(command);
}
