/*
 * Turns the text of a per-build binding file into checked rows, and each refusal into a sentence.
 * Parser takes the file line by line: a header sets the current section, and a later row is judged
 * by it, so lines must arrive in file order. A row passes through name lookup, section and
 * duplicate checks, then the value grammar, and the first failure is the refusal it carries.
 * Accepted rows for the build given to the constructor collect in kept_. Host code is not read
 * here; Pattern::Matches compares bytes that its caller supplies.
 */
#include "host/address_file.h"

#include <cstdio>
#include <cstring>

namespace address_file {

namespace {

// Usable in a static_assert, which std::strcmp is not. The loop stops at the first difference or
// at the end of a, so the last comparison is true only when both texts end together.
constexpr bool Same_Text(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}
static_assert(Same_Text(BINDING_NAMES[0], "Host_Alloc") &&
                  Same_Text(BINDING_NAMES[1], "Host_Alloc_Array") &&
                  Same_Text(BINDING_NAMES[2], "Host_Free") &&
                  Same_Text(BINDING_NAMES[3], "Host_Free_Array"),
              "the four memory operations lead the address book");
// The address book lists 16 bindings; less the four memory operations, 12 can come from the file.
// A binding added to the book must change this number too.
static_assert(FILE_BINDING_COUNT == 12);
static_assert(MAX_PATTERN_BYTES <= 64, "Pattern::any holds a bit per byte");

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

// ASCII only and independent of the locale; bytes of a UTF-8 sequence pass through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A piece of the line: [begin, end).
struct Span {
  // Points into the caller's line and owns nothing. The text is not NUL-terminated, so C string
  // functions must not be used on it.
  const char* begin;
  const char* end;

  size_t Length() const { return static_cast<size_t>(end - begin); }
  bool Empty() const { return begin == end; }
};

// Emptiness is tested before each read, so a span of blanks alone shrinks to an empty one without
// reading outside it.
Span Trimmed(Span span) {
  while (!span.Empty() && Is_Blank(*span.begin)) ++span.begin;
  while (!span.Empty() && Is_Blank(span.end[-1])) --span.end;
  return span;
}

// The next blank-separated item, taken off the front of rest.
Span Next_Item(Span& rest) {
  // With nothing but blanks left, the item comes back empty and so does rest; callers take an
  // empty item as a missing part.
  rest = Trimmed(rest);
  const char* end = rest.begin;
  while (end != rest.end && !Is_Blank(*end)) ++end;
  const Span item{rest.begin, end};
  rest.begin = end;
  return item;
}

bool Equals_Word(Span span, const char* word) {
  const size_t length = std::strlen(word);
  if (span.Length() != length) return false;
  for (size_t i = 0; i < length; ++i) {
    if (Lower(span.begin[i]) != Lower(word[i])) return false;
  }
  return true;
}

// Hex digits to a 32-bit value; false for none, another character or overflow.
bool Parse_Hex(Span digits, uint32_t& value) {
  if (digits.Empty()) return false;
  uint32_t result = 0;
  for (const char* c = digits.begin; c != digits.end; ++c) {
    const int digit = Hex_Digit(*c);
    // Above 0x0FFFFFFF the top four bits are in use and another digit would push them out. The
    // test is on the value, not the digit count, so leading zeros are accepted.
    if (digit < 0 || result > 0x0FFFFFFFu) return false;
    result = result * 16 + static_cast<uint32_t>(digit);
  }
  value = result;
  return true;
}

bool Parse_Decimal(Span digits, uint32_t& value) {
  if (digits.Empty()) return false;
  uint32_t result = 0;
  for (const char* c = digits.begin; c != digits.end; ++c) {
    if (*c < '0' || *c > '9') return false;
    const uint32_t digit = static_cast<uint32_t>(*c - '0');
    // Tests before multiplying, since an unsigned result would wrap unnoticed. With 429496729 so
    // far, a digit 5 has the bound 429496729 and gives 4294967295; a digit 6 lowers the bound to
    // 429496728 and is refused.
    if (result > (0xFFFFFFFFu - digit) / 10) return false;
    result = result * 10 + digit;
  }
  value = result;
  return true;
}

// A bare "0x" passes here and is refused by Parse_Hex, which wants at least one digit.
bool Has_Hex_Prefix(Span span) {
  return span.Length() >= 2 && span.begin[0] == '0' && Lower(span.begin[1]) == 'x';
}

// 0x followed by hex digits.
bool Parse_Address(Span item, uint32_t& value) {
  if (!Has_Hex_Prefix(item)) return false;
  return Parse_Hex(Span{item.begin + 2, item.end}, value);
}

// Decimal, or 0x hex.
bool Parse_Offset(Span item, uint32_t& value) {
  if (Has_Hex_Prefix(item)) return Parse_Hex(Span{item.begin + 2, item.end}, value);
  return Parse_Decimal(item, value);
}

// The bytes of a row up to its end or a '+'; rest is left at what follows.
// The count goes on past MAX_PATTERN_BYTES, so that the refusal can say so.
Refusal Parse_Bytes(Span& rest, Pattern& pattern) {
  size_t count = 0;
  for (;;) {
    rest = Trimmed(rest);
    // A '+' ends the bytes only at the start of an item, so it needs a blank before it: "FF +4" is
    // a byte and an offset, while "FF+4" is one item of four characters and is refused.
    if (rest.Empty() || *rest.begin == '+') break;
    const Span item = Next_Item(rest);
    if (item.Length() != 2) return Refusal::UNPARSABLE_VALUE;
    uint8_t byte = 0;
    bool any = false;
    // Only a whole byte can be left open; "?A" goes on to Hex_Digit, which gives -1 for the '?'.
    if (item.begin[0] == '?' && item.begin[1] == '?') {
      any = true;
    } else {
      const int high = Hex_Digit(item.begin[0]);
      const int low = Hex_Digit(item.begin[1]);
      if (high < 0 || low < 0) return Refusal::UNPARSABLE_VALUE;
      byte = static_cast<uint8_t>(high * 16 + low);
    }
    // Guards both the array and the shift: bytes past the limit are still checked and counted, but
    // not stored.
    if (count < MAX_PATTERN_BYTES) {
      pattern.bytes[count] = byte;
      if (any) pattern.any |= uint64_t{1} << count;
    }
    ++count;
  }
  if (count == 0) return Refusal::UNPARSABLE_VALUE;
  if (count > MAX_PATTERN_BYTES) return Refusal::TOO_MANY_BYTES;
  pattern.length = static_cast<uint8_t>(count);
  return Refusal::NONE;
}

// The value after '=': `<address> <bytes>` or `scan <bytes> [+<offset>]`.
Refusal Parse_Value(Span value, Row& row) {
  Span rest = value;
  const Span first = Next_Item(rest);
  if (first.Empty()) return Refusal::UNPARSABLE_VALUE;
  if (Equals_Word(first, "scan")) {
    row.form = RowForm::SCAN;
  } else {
    row.form = RowForm::ADDRESS;
    // The 0x is required here, unlike in an offset, so a row whose address was forgotten is not
    // read with its first byte as the address.
    if (!Parse_Address(first, row.address)) return Refusal::UNPARSABLE_VALUE;
  }
  const Refusal bytes = Parse_Bytes(rest, row.pattern);
  if (bytes != Refusal::NONE) return bytes;
  rest = Trimmed(rest);
  if (!rest.Empty()) {
    // Only a scan takes an offset: '+', blanks allowed after it, the number, nothing more.
    if (row.form != RowForm::SCAN) return Refusal::UNPARSABLE_VALUE;
    // Parse_Bytes succeeds only at the end of the value or at a '+', so the character skipped here
    // is the '+'. A '+' with no number after it fails in Parse_Offset, which refuses an empty
    // item.
    ++rest.begin;
    const Span number = Next_Item(rest);
    if (!Parse_Offset(number, row.offset)) return Refusal::UNPARSABLE_VALUE;
    if (!Trimmed(rest).Empty()) return Refusal::UNPARSABLE_VALUE;
  }
  // Needs pattern.length, which Parse_Bytes sets only on success. Open bytes do not count, because
  // they match whatever code is there.
  if (row.pattern.Fixed_Count() < MIN_FIXED_BYTES) return Refusal::TOO_FEW_FIXED_BYTES;
  return Refusal::NONE;
}

// A header: '[' ... ']' and nothing after it but blanks. build: its number
// for "build N" (any case, blanks free), -1 for any other header.
bool Parse_Header(Span line, int32_t& build) {
  // A lone "[" fails the test of the last character, so inside below never has its end before its
  // beginning.
  if (line.Empty() || *line.begin != '[' || line.end[-1] != ']') return false;
  Span inside{line.begin + 1, line.end - 1};
  build = -1;
  const Span word = Next_Item(inside);
  // Still a header, though not for a build: returning true ends the section before it, so that the
  // rows below are not credited to the earlier build.
  if (!Equals_Word(word, "build")) return true;
  const Span number = Next_Item(inside);
  uint32_t value = 0;
  // "[build 4 old]" and "[build x]" keep -1. The upper limit keeps the conversion to int32_t from
  // giving a negative number.
  if (!Trimmed(inside).Empty() || !Parse_Decimal(number, value) || value > 0x7FFFFFFF) return true;
  build = static_cast<int32_t>(value);
  return true;
}

// The builds for which the address book has values. A number accepted here becomes section_build_
// and indexes first_line_, so a new build needs room in that table as well.
bool Is_Recognised_Build(int32_t build) { return build == 0 || build == 1 || build == 4; }

// Cuts a long name to NAME_SHOWN characters; row.name must have room for one more, the NUL.
void Keep_Name(Row& row, Span name) {
  const size_t length = name.Length() < NAME_SHOWN ? name.Length() : NAME_SHOWN;
  std::memcpy(row.name, name.begin, length);
  row.name[length] = '\0';
}

}  // namespace

size_t Pattern::Fixed_Count() const {
  size_t fixed = 0;
  for (size_t i = 0; i < length; ++i) {
    if (!Is_Any(i)) ++fixed;
  }
  return fixed;
}

// The caller makes sure that length bytes can be read at code. A pattern of length 0 would match
// everywhere, but Parse_Bytes refuses a value without bytes.
bool Pattern::Matches(const uint8_t* code) const {
  for (size_t i = 0; i < length; ++i) {
    if (!Is_Any(i) && code[i] != bytes[i]) return false;
  }
  return true;
}

// The result is the position in BINDING_NAMES, which is the order of the address book. The whole
// name must match, without regard to case.
uint8_t Binding_Named(const char* name, size_t length) {
  const Span wanted{name, name + length};
  for (size_t i = 0; i < BINDING_COUNT; ++i) {
    if (Equals_Word(wanted, BINDING_NAMES[i])) return static_cast<uint8_t>(i);
  }
  return NO_BINDING;
}

// Gives a suggestion for every name that is not empty, however far off, because the first
// candidate already beats the starting distance.
uint8_t Nearest_Binding(const char* name, size_t length) {
  if (length == 0) return NO_BINDING;
  // Edit distance against each name, one row of the table at a time; a name
  // longer than the longest binding's is compared by its first part.
  constexpr size_t LONGEST = 32;
  // The two rows below have LONGEST + 1 entries, so a longer name would run past them.
  if (length > LONGEST) length = LONGEST;
  size_t best = NO_BINDING;
  size_t best_distance = ~size_t{0};
  size_t best_shared = 0;
  for (size_t b = 0; b < BINDING_COUNT; ++b) {
    const char* candidate = BINDING_NAMES[b];
    const size_t candidate_length = std::strlen(candidate);
    size_t previous[LONGEST + 1];
    size_t current[LONGEST + 1];
    // Row for an empty candidate: reaching the first j letters of the name takes j insertions.
    // After each pass below, previous[j] is the distance from the candidate's first i letters to
    // the name's first j.
    for (size_t j = 0; j <= length; ++j) previous[j] = j;
    for (size_t i = 1; i <= candidate_length; ++i) {
      current[0] = i;
      for (size_t j = 1; j <= length; ++j) {
        const size_t change =
            previous[j - 1] + (Lower(candidate[i - 1]) == Lower(name[j - 1]) ? 0 : 1);
        const size_t drop = previous[j] + 1;
        const size_t add = current[j - 1] + 1;
        size_t least = change < drop ? change : drop;
        if (add < least) least = add;
        current[j] = least;
      }
      std::memcpy(previous, current, sizeof(size_t) * (length + 1));
    }
    // Between names as near, the one that shares the longer start wins
    // ("Get_Ini_Str" is Get_Ini_String, not Get_Ini_Int).
    size_t shared = 0;
    while (shared < length && shared < candidate_length &&
           Lower(candidate[shared]) == Lower(name[shared])) {
      ++shared;
    }
    // "Get_Ini_Str" is 3 edits from both Get_Ini_Int and Get_Ini_String; they share 8 and 11
    // leading characters, so the second replaces the first. On a full tie the earlier name stays.
    if (previous[length] < best_distance ||
        (previous[length] == best_distance && shared > best_shared)) {
      best_distance = previous[length];
      best_shared = shared;
      best = b;
    }
  }
  return static_cast<uint8_t>(best);
}

Parser::Parser(int32_t build) {
  // HOST_BUILD_NONE equals no section's number, so for an unrecognised build lines are still
  // parsed and reported but no row is kept.
  kept_.build = Is_Recognised_Build(build) ? build : HOST_BUILD_NONE;
}

// Reports the line under the current section without looking at its text, so the row has no name
// and nothing is recorded in first_line_ or kept_.
LineResult Parser::Line_Too_Long(uint32_t line_number) {
  LineResult result;
  result.kind = LineKind::ROW;
  result.place = place_;
  result.build = place_ == RowPlace::BUILD_SECTION ? section_build_ : -1;
  result.in_kept_section = place_ == RowPlace::BUILD_SECTION && section_build_ == kept_.build;
  result.row.line = line_number;
  result.row.refusal = Refusal::LINE_TOO_LONG;
  return result;
}

LineResult Parser::Parse_Line(const char* text, size_t length, uint32_t line_number) {
  Span line{text, text + length};
  // A byte-order mark before the first line, as some editors write one.
  if (line_number == 1 && line.Length() >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
    line.begin += 3;
  }
  // A file with CRLF line ends, split at the line feed, leaves a carriage return here; Is_Blank
  // does not count it, so it would otherwise end up in the value or hide a header's ']'.
  if (!line.Empty() && line.end[-1] == '\r') --line.end;
  // Measured after the byte-order mark and carriage return are gone but before trimming, so
  // surrounding blanks count towards the limit.
  if (line.Length() > LINE_CAPACITY) return Line_Too_Long(line_number);
  line = Trimmed(line);
  LineResult result;
  if (line.Empty() || *line.begin == ';' || *line.begin == '#') return result;
  int32_t build = -1;
  if (Parse_Header(line, build)) {
    result.build = build;
    if (Is_Recognised_Build(build)) {
      result.kind = LineKind::SECTION;
      place_ = RowPlace::BUILD_SECTION;
      section_build_ = build;
    } else {
      result.kind = LineKind::IGNORED_SECTION;
      place_ = RowPlace::IGNORED_SECTION;
      section_build_ = -1;
    }
    return result;
  }
  return Row_Line(line.begin, line.Length(), line_number);
}

LineResult Parser::Row_Line(const char* text, size_t length, uint32_t line_number) {
  LineResult result;
  result.kind = LineKind::ROW;
  result.place = place_;
  result.build = place_ == RowPlace::BUILD_SECTION ? section_build_ : -1;
  result.in_kept_section = place_ == RowPlace::BUILD_SECTION && section_build_ == kept_.build;
  Row& row = result.row;
  row.line = line_number;

  // The first '=' divides the row; a second one stays in the value, where no part of the grammar
  // accepts it.
  const char* equals = static_cast<const char*>(std::memchr(text, '=', length));
  if (equals == nullptr) {
    row.refusal = Refusal::NOT_A_ROW;
    return result;
  }
  const Span name = Trimmed(Span{text, equals});
  const Span value = Trimmed(Span{equals + 1, text + length});
  Keep_Name(row, name);
  row.binding = Binding_Named(name.begin, name.Length());

  // The order decides which refusal is reported when several apply: an unknown name above the
  // first header is reported as unknown, not as outside a section.
  if (row.binding == NO_BINDING) {
    row.nearest = Nearest_Binding(name.begin, name.Length());
    row.refusal = Refusal::UNKNOWN_NAME;
  } else if (place_ == RowPlace::BEFORE_ANY_SECTION) {
    row.refusal = Refusal::OUTSIDE_SECTION;
  } else if (Is_Memory_Operation(row.binding)) {
    row.refusal = Refusal::MEMORY_OPERATION;
  } else {
    if (place_ == RowPlace::BUILD_SECTION) {
      // Zero means not yet given, so line numbers must start at 1. The table goes by build, not by
      // header, so a second [build 0] section shares the record of the first. The line is noted
      // before its value is parsed: a row with a bad value still claims the binding, and a later
      // row for it is refused.
      uint32_t& first = first_line_[section_build_][row.binding];
      if (first != 0) {
        row.first_line = first;
        row.refusal = Refusal::GIVEN_TWICE;
        return result;
      }
      first = line_number;
    }
    // Reached in ignored sections too, so that mistakes there are reported although the row is
    // never kept.
    row.refusal = Parse_Value(value, row);
  }
  if (row.refusal == Refusal::NONE && result.in_kept_section && kept_.count < FILE_BINDING_COUNT) {
    kept_.rows[kept_.count++] = row;
  }
  return result;
}

// The text may lie inside row, so it is valid only as long as row is. A row such as "= 5" has an
// empty name and shows as "?".
const char* Shown_Name(const Row& row) {
  if (row.binding != NO_BINDING) return BINDING_NAMES[row.binding];
  return row.name[0] != '\0' ? row.name : "?";
}

// The text is cut to fit and always NUL-terminated when size is not 0. Parser sets the refusals up
// to TOO_FEW_FIXED_BYTES; the later ones, and bound_address, describe a row checked against the
// host's code.
void Describe_Refusal(const Row& row, char* buffer, size_t size) {
  if (size == 0) return;
  switch (row.refusal) {
    case Refusal::NONE:
      std::snprintf(buffer, size, "bound at 0x%X", static_cast<unsigned>(row.bound_address));
      return;
    case Refusal::LINE_TOO_LONG:
      std::snprintf(buffer, size, "the line is longer than %u characters",
                    static_cast<unsigned>(LINE_CAPACITY));
      return;
    case Refusal::NOT_A_ROW:
      std::snprintf(buffer, size, "not a row: a row is BINDING = VALUE");
      return;
    case Refusal::OUTSIDE_SECTION:
      std::snprintf(buffer, size, "the row stands before any [build N] section");
      return;
    case Refusal::UNKNOWN_NAME:
      // The nearest name is absent only when the row's own name is empty.
      if (row.nearest != NO_BINDING) {
        std::snprintf(buffer, size, "no such binding; did you mean %s?",
                      BINDING_NAMES[row.nearest]);
      } else {
        std::snprintf(buffer, size, "no binding named");
      }
      return;
    case Refusal::MEMORY_OPERATION:
      std::snprintf(buffer, size,
                    "a memory operation is bound at process attach, never from the file");
      return;
    case Refusal::GIVEN_TWICE:
      std::snprintf(buffer, size, "given twice in the section: line %u counts",
                    static_cast<unsigned>(row.first_line));
      return;
    case Refusal::UNPARSABLE_VALUE:
      std::snprintf(buffer, size,
                    "the value is not \"0xADDRESS BYTES\" nor \"scan BYTES [+OFFSET]\"");
      return;
    case Refusal::TOO_MANY_BYTES:
      std::snprintf(buffer, size, "more than %u bytes", static_cast<unsigned>(MAX_PATTERN_BYTES));
      return;
    case Refusal::TOO_FEW_FIXED_BYTES:
      std::snprintf(buffer, size, "fewer than %u bytes that are not ??",
                    static_cast<unsigned>(MIN_FIXED_BYTES));
      return;
    case Refusal::OUTSIDE_CODE_RANGE:
      // A scan row has no address written in it, so its message shows bound_address instead.
      std::snprintf(
          buffer, size, "0x%X lies outside the host's code range 0x%X-0x%X",
          static_cast<unsigned>(row.form == RowForm::SCAN ? row.bound_address : row.address),
          static_cast<unsigned>(HOST_IMAGE_CODE_START), static_cast<unsigned>(HOST_IMAGE_END));
      return;
    case Refusal::NOT_EXECUTABLE:
      std::snprintf(
          buffer, size, "0x%X is not in the host's executable code",
          static_cast<unsigned>(row.form == RowForm::SCAN ? row.bound_address : row.address));
      return;
    case Refusal::UNREADABLE:
      if (row.form == RowForm::SCAN) {
        std::snprintf(buffer, size, "a page of the host's code could not be read");
      } else {
        std::snprintf(buffer, size, "the code at 0x%X could not be read",
                      static_cast<unsigned>(row.address));
      }
      return;
    case Refusal::BYTES_DIFFER:
      std::snprintf(buffer, size, "the code at 0x%X does not begin with the bytes",
                    static_cast<unsigned>(row.address));
      return;
    case Refusal::NO_MATCH:
      std::snprintf(buffer, size, "the bytes are found nowhere in the host's code");
      return;
    case Refusal::SEVERAL_MATCHES:
      std::snprintf(buffer, size, "the bytes are found more than once (0x%X, 0x%X)",
                    static_cast<unsigned>(row.matches[0]), static_cast<unsigned>(row.matches[1]));
      return;
  }
  // Each case above returns, so only a value outside the listed refusals comes here, and the
  // buffer still gets a text.
  std::snprintf(buffer, size, "refused");
}

}  // namespace address_file
