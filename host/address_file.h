// The address file, stillmark_addresses.ini: per host build, rows that give a
// binding of the address book a host address of the operator's, each to be
// verified against the host's code before anything is bound (see
// host/address_resolver.h). This is its parser: one line at a time, no
// allocation, no host call, no system header, so that the plug-in (reading
// the file from the server's working directory) and the offline checker
// (stillmark-host --check-addresses) parse alike.
//
// The file:
//   ; a comment line (# as well); blank lines; LF or CR LF
//   [build 0]                                 "build" in any case; 0, 1 or 4
//   Host_Console_Input = 0x4287E0 55 8B EC ?? 83 EC 10 53 56
//   Get_Game_Data = scan A1 ?? ?? ?? ?? 85 C0 74 05 8B 80 +0x2
// A value is `<address> <bytes>` (the code at the address, hex with 0x, must
// begin with the bytes) or `scan <bytes> [+<offset>]` (exactly one match in
// the host's code binds match + offset, decimal or 0x hex, default 0). Bytes:
// two hex digits each (either case) or ?? for any byte, separated by blanks;
// at most 64 of them, at least 8 not ??. Binding names are the address book's,
// matched without regard to the case of A to Z. The four memory operations
// are bound at process attach, before any file can be read: a row for one is
// refused. When a section gives a binding twice the first row counts, as the
// first line of a key does in an INI file, and each later one is refused
// naming that line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/address_book.h"

namespace address_file {

// The file's name, in the server's working directory beside stillmark.ini.
inline constexpr const char FILE_NAME[] = "stillmark_addresses.ini";

// The longest line accepted, line ending excluded; a longer one is refused.
constexpr size_t LINE_CAPACITY = 512;
// A row's bytes: at most this many, of which at least MIN_FIXED_BYTES not ??.
constexpr size_t MAX_PATTERN_BYTES = 64;
constexpr size_t MIN_FIXED_BYTES = 8;
// A binding's name as written is kept this long for the refusal's line.
constexpr size_t NAME_SHOWN = 40;

// Every binding of the address book, in its order.
inline constexpr const char* BINDING_NAMES[] = {
#define STILLMARK_ADDRESS_FILE_NAME(name, ...) #name,
    STILLMARK_HOST_BINDINGS(STILLMARK_ADDRESS_FILE_NAME)
#undef STILLMARK_ADDRESS_FILE_NAME
};
constexpr size_t BINDING_COUNT = sizeof(BINDING_NAMES) / sizeof(BINDING_NAMES[0]);
// A row's binding when its name is none of the book's.
constexpr uint8_t NO_BINDING = 0xFF;

// The four memory operations lead the book; a file row never binds them.
constexpr size_t MEMORY_OPERATION_COUNT = 4;
constexpr bool Is_Memory_Operation(size_t binding) { return binding < MEMORY_OPERATION_COUNT; }
// The bindings a file can give: every other one.
constexpr size_t FILE_BINDING_COUNT = BINDING_COUNT - MEMORY_OPERATION_COUNT;

// Why a row binds nothing. The parser gives the form's refusals, the
// resolver (host/address_resolver.h) the rest.
enum class Refusal : uint8_t {
  NONE,                 // the form is sound (and, once resolved, the row verified)
  LINE_TOO_LONG,        // longer than LINE_CAPACITY
  NOT_A_ROW,            // neither blank, comment, section header nor name = value
  OUTSIDE_SECTION,      // a row before the first [build N]
  UNKNOWN_NAME,         // no binding of that name (Row::nearest names the closest)
  MEMORY_OPERATION,     // one of the four memory operations
  GIVEN_TWICE,          // the section named the binding before (Row::first_line)
  UNPARSABLE_VALUE,     // not `<address> <bytes>` nor `scan <bytes> [+<offset>]`
  TOO_MANY_BYTES,       // more than MAX_PATTERN_BYTES
  TOO_FEW_FIXED_BYTES,  // fewer than MIN_FIXED_BYTES that are not ??
  // The resolver's:
  OUTSIDE_CODE_RANGE,  // the address (or match + offset, or the bytes there) leaves the code range
  NOT_EXECUTABLE,      // in the range, but in no executable region
  UNREADABLE,          // a page there (for a scan: anywhere in the code) could not be read
  BYTES_DIFFER,        // the code at the address does not begin with the bytes
  NO_MATCH,            // the scan found the bytes nowhere
  SEVERAL_MATCHES,     // the scan found them more than once (Row::matches holds two)
};

// A row's bytes, ?? included.
struct Pattern {
  uint8_t length = 0;  // up to MAX_PATTERN_BYTES
  uint8_t bytes[MAX_PATTERN_BYTES] = {};
  uint64_t any = 0;  // bit i set: byte i is ??, matching any byte

  bool Is_Any(size_t i) const { return ((any >> i) & 1u) != 0; }
  size_t Fixed_Count() const;
  // Whether code (length bytes) matches, ?? matching anything.
  bool Matches(const uint8_t* code) const;
};

enum class RowForm : uint8_t {
  ADDRESS,  // `<address> <bytes>`
  SCAN,     // `scan <bytes> [+<offset>]`
};

// One `name = value` line (or a line refused as one).
struct Row {
  uint32_t line = 0;               // 1 for the file's first line
  uint8_t binding = NO_BINDING;    // index into BINDING_NAMES
  uint8_t nearest = NO_BINDING;    // UNKNOWN_NAME: the closest binding's name
  char name[NAME_SHOWN + 1] = {};  // the name as written, cut to NAME_SHOWN
  RowForm form = RowForm::ADDRESS;
  uint32_t address = 0;  // ADDRESS: where the bytes must be
  uint32_t offset = 0;   // SCAN: added to the match
  Pattern pattern;
  Refusal refusal = Refusal::NONE;
  uint32_t first_line = 0;     // GIVEN_TWICE: the line that named the binding first
  uint32_t matches[2] = {};    // SEVERAL_MATCHES: the first two matches
  uint32_t bound_address = 0;  // once resolved without refusal: what the binding becomes
};

// The rows of one build's section whose form is sound: each binding once.
struct Section {
  int32_t build = HOST_BUILD_NONE;
  Row rows[FILE_BINDING_COUNT];
  size_t count = 0;
};

enum class LineKind : uint8_t {
  NOTHING,          // blank or comment
  SECTION,          // [build 0], [build 1] or [build 4]; LineResult::build says which
  IGNORED_SECTION,  // another header: its rows are parsed but bind nothing
  ROW,              // LineResult::row, refused or not
};

// Where a row stands.
enum class RowPlace : uint8_t {
  BEFORE_ANY_SECTION,
  IGNORED_SECTION,
  BUILD_SECTION,  // LineResult::build says which
};

struct LineResult {
  LineKind kind = LineKind::NOTHING;
  // SECTION: its build. IGNORED_SECTION: the number of a [build N] with
  // another N, -1 for any other header. ROW in BUILD_SECTION: the section's.
  int32_t build = -1;
  RowPlace place = RowPlace::BEFORE_ANY_SECTION;
  // ROW in the section of the parser's build: the line belongs to it (a row
  // whose form is sound has gone into Section()).
  bool in_kept_section = false;
  Row row;
};

// Parses a file line by line, keeping the rows of one build's section.
class Parser {
 public:
  // build: the section kept (HOST_BUILD_NONE or another number: none is kept).
  explicit Parser(int32_t build);

  // One line without its LF (a CR before it is dropped here); line numbers
  // count from 1, one per call, in the file's order.
  LineResult Parse_Line(const char* text, size_t length, uint32_t line_number);
  // A line longer than LINE_CAPACITY, in place of Parse_Line.
  LineResult Line_Too_Long(uint32_t line_number);

  // The kept build's rows whose form is sound, to be resolved.
  Section& Kept() { return kept_; }
  const Section& Kept() const { return kept_; }

 private:
  LineResult Row_Line(const char* text, size_t length, uint32_t line_number);

  Section kept_;
  RowPlace place_ = RowPlace::BEFORE_ANY_SECTION;
  int32_t section_build_ = -1;
  // Per recognised build and binding: the line that first named it, 0 for none.
  uint32_t first_line_[HOST_BUILD_COUNT][BINDING_COUNT] = {};
};

// Every line of a file held whole (the offline checker's, a test's) through
// the parser, as the plug-in's own reader hands its lines over: split at LF,
// the CR of a CR LF left to the parser, a line of more than LINE_CAPACITY + 1
// bytes (its CR included) given as Line_Too_Long. take(const LineResult&)
// sees each line's result in order.
template <typename Take>
void Parse_Text(Parser& parser, const char* text, size_t size, Take take) {
  uint32_t line_number = 0;
  size_t begin = 0;
  while (begin < size) {
    size_t end = begin;
    while (end < size && text[end] != '\n') ++end;
    ++line_number;
    const size_t length = end - begin;
    take(length > LINE_CAPACITY + 1 ? parser.Line_Too_Long(line_number)
                                    : parser.Parse_Line(text + begin, length, line_number));
    begin = end + 1;
  }
}

// The binding whose name is closest to the text (edit distance, ignoring the
// case of A to Z); NO_BINDING for an empty text.
uint8_t Nearest_Binding(const char* name, size_t length);

// The binding of exactly that name (case of A to Z aside), or NO_BINDING.
uint8_t Binding_Named(const char* name, size_t length);

// Why the row binds nothing, in a few words ("the code at 0x4287E0 differs
// from the bytes", "no such binding; the nearest is Host_Console_Input"),
// written into buffer (always terminated). The plug-in's game-log line and
// the checker's output both put it after the line number and the name.
void Describe_Refusal(const Row& row, char* buffer, size_t size);

// The name a refusal's line shows: the book's spelling for a known binding,
// the text as written otherwise ("?" for none).
const char* Shown_Name(const Row& row);

}  // namespace address_file
