#include "idle/report_text.h"

#include "idle/bounded_text.h"

void Compose_Idle_Report(const IdleReport& report, char (&text)[IDLE_REPORT_BYTES]) {
  BoundedText line(text, sizeof(text));
  line.Append_Text("[AFK] ");
  line.Append_Printable(report.name);
  line.Append_Text("'s");
  if (report.position_unchanged) {
    line.Append_Text(" position(count: ");
    line.Append_Int(report.position_count);
    line.Append_Text(report.near_building);
    line.Append_Text(")");
  }
  if (report.score_unchanged) {
    // The score is the one piece that needs the formatter: rounded, no decimals.
    line.Append(" score(%.0f, count: ", static_cast<double>(report.new_score));
    line.Append_Int(report.score_count);
    line.Append_Text(")");
  }
  if (report.facing_unchanged) {
    line.Append_Text(" facing(count: ");
    line.Append_Int(report.facing_count);
    line.Append_Text(")");
  }
  if (report.shots_unchanged) {
    line.Append_Text(" shots fired with infantry(count: ");
    line.Append_Int(report.shots_count);
    line.Append_Text(")");
  }
  line.Append_Text(" hasn't changed.");
}

void Compose_Idle_Page(int32_t player_id, const char* page_text, char (&command)[IDLE_PAGE_BYTES]) {
  BoundedText page(command, sizeof(command));
  page.Append_Text("ppage ");
  page.Append_Int(player_id);
  page.Append_Text(" ");
  // The settings hold no page text when the host had no block for it.
  page.Append_Text(page_text != nullptr ? page_text : "");
}
