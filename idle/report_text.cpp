#include "idle/report_text.h"

#include <bit>
#include <climits>
#include <cstring>

#include "idle/bounded_text.h"

namespace {

// The report's fixed words after the name.
constexpr char POSSESSIVE[] = "'s";
constexpr char POSITION[] = " position(count: ";
constexpr char SCORE[] = " score(";
constexpr char SCORE_COUNT[] = ", count: ";
constexpr char FACING[] = " facing(count: ";
constexpr char SHOTS[] = " shots fired with infantry(count: ";
constexpr char PIECE_END[] = ")";
constexpr char UNCHANGED[] = " hasn't changed.";

template <size_t N>
constexpr size_t Length_Of(const char (&)[N]) {
  return N - 1;
}

// Whether a float is a whole number in the int range, and which, read from
// its bits (sign, 8-bit exponent, 23-bit fraction): a conversion would first
// switch the x87's rounding mode and back. Negative zero is not taken: it
// keeps its sign.
bool Whole_Int_Of(float value, int32_t& whole) {
  const auto bits = std::bit_cast<uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  if (bits << 1 == 0) {
    whole = 0;
    return !negative;
  }
  const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127;
  if (exponent < 0) return false;  // a fraction of one
  if (exponent > 30) {
    // 2 to the 31 or more (infinity and not-a-number too): only the lowest int.
    whole = INT32_MIN;
    return bits == 0xCF000000u;
  }
  const uint32_t significand = (bits & 0x7FFFFFu) | 0x800000u;
  uint32_t magnitude = 0;
  if (exponent >= 23) {
    magnitude = significand << (exponent - 23);
  } else {
    const int fraction_bits = 23 - exponent;
    if ((significand & ((1u << fraction_bits) - 1)) != 0) return false;
    magnitude = significand >> fraction_bits;
  }
  whole = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
  return true;
}

// The score rounded to no decimals, as "%.0f" gives it. A whole number in the
// int range is its own rounding, so only a fraction, a larger value or a
// non-number needs the formatter; negative zero keeps its sign.
class RoundedScore {
 public:
  explicit RoundedScore(float score) {
    is_whole_ = Whole_Int_Of(score, whole_);
    if (is_whole_) return;
    BoundedText formatted(text_);
    if (std::bit_cast<uint32_t>(score) == 0x80000000u) {
      formatted.Append_Word("-0");
    } else {
      formatted.Append("%.0f", static_cast<double>(score));
    }
    length_ = formatted.Length();
  }

  // The most characters Append_To appends.
  size_t Longest() const { return is_whole_ ? LONGEST_DECIMAL_INT : length_; }

  template <class Line>
  void Append_To(Line& line) const {
    if (is_whole_) {
      line.Append_Int(whole_);
    } else {
      line.Append_Part(text_, length_);
    }
  }

 private:
  bool is_whole_ = false;
  int32_t whole_ = 0;
  // The formatter's text otherwise: a float's "%.0f" has at most 39 digits
  // and a sign.
  char text_[48];
  size_t length_ = 0;
};

// Everything after the name: the unchanged quantities' pieces and the end.
template <class Line>
void Append_Pieces(Line& line, const IdleReport& report, const RoundedScore& score) {
  line.Append_Word(POSSESSIVE);
  if (report.position_unchanged) {
    line.Append_Word(POSITION);
    line.Append_Int(report.position_count);
    if (!report.near_building.empty()) {
      line.Append_Part(report.near_building.data(), report.near_building.size());
    }
    line.Append_Word(PIECE_END);
  }
  if (report.score_unchanged) {
    line.Append_Word(SCORE);
    score.Append_To(line);
    line.Append_Word(SCORE_COUNT);
    line.Append_Int(report.score_count);
    line.Append_Word(PIECE_END);
  }
  if (report.facing_unchanged) {
    line.Append_Word(FACING);
    line.Append_Int(report.facing_count);
    line.Append_Word(PIECE_END);
  }
  if (report.shots_unchanged) {
    line.Append_Word(SHOTS);
    line.Append_Int(report.shots_count);
    line.Append_Word(PIECE_END);
  }
  line.Append_Word(UNCHANGED);
}

// The most characters Append_Pieces can append for the report: every piece,
// each count at its longest.
size_t Longest_Pieces(const IdleReport& report, const RoundedScore& score) {
  constexpr size_t FIXED = Length_Of(POSSESSIVE) + Length_Of(POSITION) + Length_Of(SCORE) +
                           Length_Of(SCORE_COUNT) + Length_Of(FACING) + Length_Of(SHOTS) +
                           4 * Length_Of(PIECE_END) + Length_Of(UNCHANGED) +
                           4 * LONGEST_DECIMAL_INT;
  return FIXED + report.near_building.size() + score.Longest();
}

// " <page text>" of the last load, as much of it as a page command can hold
// after "ppage " and the shortest ID; whether that is all of it.
char page_tail[IDLE_PAGE_BYTES] = " ";
size_t page_tail_length = 1;
bool page_tail_whole = true;

constexpr char PAGE[] = "ppage ";
static_assert(Length_Of(PAGE) + LONGEST_DECIMAL_INT < IDLE_PAGE_BYTES,
              "the page's words and any ID fit its buffer");

}  // namespace

size_t Compose_Idle_Report(const IdleReport& report, char (&text)[IDLE_REPORT_BYTES]) {
  BoundedText line(text);
  line.Append_Word("[AFK] ");
  if (report.name != nullptr) {
    line.Append_Printable(report.name);
  } else {
    line.Append_Word("player ");
    line.Append_Int(report.player_id);
  }
  const RoundedScore score(report.score_unchanged ? report.new_score : 0.0f);
  // Unless the name leaves less room than the longest pieces could take, the
  // pieces are appended with no look at the room: one comparison instead of
  // one per piece. Near the end of the buffer each piece is cut as it comes.
  if (Longest_Pieces(report, score) <= line.Room()) {
    RoomyText pieces = line.Unchecked_Run();
    Append_Pieces(pieces, report, score);
    line.End_Run(pieces);
  } else {
    Append_Pieces(line, report, score);
  }
  return line.Length();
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
  // The words and the ID always fit; the text may not.
  RoomyText words = page.Unchecked_Run();
  words.Append_Word(PAGE);
  words.Append_Int(player_id);
  page.End_Run(words);
  const size_t words_length = page.Length();
  page.Append_Part(page_tail, page_tail_length);
  return page_tail_whole && words_length + page_tail_length < IDLE_PAGE_BYTES;
}
