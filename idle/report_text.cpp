#include "idle/report_text.h"

#include "idle/bounded_text.h"

void Compose_Idle_Report(const IdleReport& report, char (&text)[IDLE_REPORT_BYTES]) {
  BoundedText line(text, sizeof(text));
  line.Append("[AFK] ");
  line.Append_Printable(report.name);
  line.Append("'s");
  if (report.position_unchanged) {
    line.Append(" position(count: %d%s)", static_cast<int>(report.position_count),
                report.near_building);
  }
  if (report.score_unchanged) {
    line.Append(" score(%.0f, count: %d)", static_cast<double>(report.new_score),
                static_cast<int>(report.score_count));
  }
  if (report.facing_unchanged) {
    line.Append(" facing(count: %d)", static_cast<int>(report.facing_count));
  }
  if (report.shots_unchanged) {
    line.Append(" shots fired with infantry(count: %d)", static_cast<int>(report.shots_count));
  }
  line.Append(" hasn't changed.");
}

void Compose_Idle_Page(int32_t player_id, const char* page_text, char (&command)[IDLE_PAGE_BYTES]) {
  BoundedText page(command, sizeof(command));
  // The settings hold no page text when the host had no block for it.
  page.Append("ppage %d %s", static_cast<int>(player_id), page_text != nullptr ? page_text : "");
}
