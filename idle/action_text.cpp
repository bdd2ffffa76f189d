#include "idle/action_text.h"

#include <cstring>

#include "idle/bounded_text.h"
#include "idle/report_text.h"

namespace {

// The characters of the number in decimal, its sign included.
size_t Decimal_Length(int32_t number) {
  size_t length = number < 0 ? 2 : 1;
  for (int64_t rest = number < 0 ? -static_cast<int64_t>(number) : number; rest >= 10; rest /= 10) {
    ++length;
  }
  return length;
}

}  // namespace

bool Compose_Action_Command(const char* command_text, int32_t player_id,
                            char (&command)[IDLE_ACTION_BYTES]) {
  BoundedText text(command);
  // The text around the "%d" is copied, never read as a format.
  const char* id_at = std::strstr(command_text, "%d");
  if (id_at == nullptr) {
    text.Append_Text(command_text);
    return std::strlen(command_text) < IDLE_ACTION_BYTES;
  }
  const auto before = static_cast<size_t>(id_at - command_text);
  const size_t length = before + Decimal_Length(player_id) + std::strlen(id_at + 2);
  text.Append_Part(command_text, before);
  text.Append_Int(player_id);
  text.Append_Text(id_at + 2);
  return length < IDLE_ACTION_BYTES;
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
