#include "idle/report_text.h"

#include <cmath>
#include <cstring>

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
void Append_Count(BoundedText& line, int32_t count, std::string_view suffix = {}) {
  line.Append_Word("count: ");
  line.Append_Int(count);
  if (!suffix.empty()) line.Append_Part(suffix.data(), suffix.size());
  line.Append_Word(")");
}

// " <page text>" of the last load, as much of it as a page command can hold
// after "ppage " and the shortest ID; whether that is all of it.
char page_tail[IDLE_PAGE_BYTES] = " ";
size_t page_tail_length = 1;
bool page_tail_whole = true;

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
    Append_Count(line, report.score_count);
  }
  if (report.facing_unchanged) {
    line.Append_Word(" facing(");
    Append_Count(line, report.facing_count);
  }
  if (report.shots_unchanged) {
    line.Append_Word(" shots fired with infantry(");
    Append_Count(line, report.shots_count);
  }
  line.Append_Word(" hasn't changed.");
}

void Prepare_Idle_Page(const char* page_text) {
  // The most a page's text can hold: the shortest ID leaves this much room.
  constexpr size_t ROOM = IDLE_PAGE_BYTES - 1 - (sizeof("ppage 0") - 1);
  const size_t length = page_text != nullptr ? std::strlen(page_text) : 0;
  page_tail_whole = length <= ROOM;
  const size_t kept = page_tail_whole ? length : ROOM;
  if (kept > 0) std::memcpy(page_tail + 1, page_text, kept);
  page_tail_length = 1 + kept;
}

bool Compose_Idle_Page(int32_t player_id, char (&command)[IDLE_PAGE_BYTES]) {
  BoundedText page(command);
  page.Append_Word("ppage ");
  page.Append_Int(player_id);
  // The words and the ID always fit; the text may not.
  const size_t words = std::strlen(command);
  page.Append_Part(page_tail, page_tail_length);
  return page_tail_whole && words + page_tail_length < IDLE_PAGE_BYTES;
}
