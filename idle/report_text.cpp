#include "idle/report_text.h"

#include <cmath>

#include "idle/bounded_text.h"

namespace {

// The score rounded to no decimals, as "%.0f" gives it. A whole number in the
// int range is its own rounding, so only a fraction, a larger value or a
// non-number needs the formatter; negative zero keeps its sign.
void Append_Rounded_Score(BoundedText& line, float score) {
  const double value = score;
  if (value == std::trunc(value) && value > -2147483648.0 && value < 2147483648.0) {
    if (value == 0.0 && std::signbit(value)) {
      line.Append_Word("-0");
    } else {
      line.Append_Int(static_cast<int32_t>(value));
    }
    return;
  }
  line.Append("%.0f", value);
}

// "count: <n><suffix>)", the end every piece of the report shares.
void Append_Count(BoundedText& line, int32_t count, const char* suffix) {
  line.Append_Word("count: ");
  line.Append_Int(count);
  line.Append_Text(suffix);
  line.Append_Word(")");
}

}  // namespace

void Compose_Idle_Report(const IdleReport& report, char (&text)[IDLE_REPORT_BYTES]) {
  BoundedText line(text);
  line.Append_Word("[AFK] ");
  if (report.name != nullptr) {
    line.Append_Printable(report.name);
  } else {
    line.Append_Word("player ");
    line.Append_Int(report.player_id);
  }
  line.Append_Word("'s");
  if (report.position_unchanged) {
    line.Append_Word(" position(");
    Append_Count(line, report.position_count, report.near_building);
  }
  if (report.score_unchanged) {
    line.Append_Word(" score(");
    Append_Rounded_Score(line, report.new_score);
    line.Append_Word(", ");
    Append_Count(line, report.score_count, "");
  }
  if (report.facing_unchanged) {
    line.Append_Word(" facing(");
    Append_Count(line, report.facing_count, "");
  }
  if (report.shots_unchanged) {
    line.Append_Word(" shots fired with infantry(");
    Append_Count(line, report.shots_count, "");
  }
  line.Append_Word(" hasn't changed.");
}

void Compose_Idle_Page(int32_t player_id, const char* page_text, char (&command)[IDLE_PAGE_BYTES]) {
  BoundedText page(command);
  page.Append_Word("ppage ");
  page.Append_Int(player_id);
  page.Append_Word(" ");
  // The settings hold no page text when the host had no block for it.
  page.Append_Long_Text(page_text != nullptr ? page_text : "");
}
