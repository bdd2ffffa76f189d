/*
 * Turns the bytes of an INI file into lists of headers, entries and skipped lines, with an index
 * for finding them by name. Lines are read in file order, and each entry keeps the position of the
 * header last seen above it. The index is built once, after the last line, and holds positions in
 * those lists under lower-cased names. The lookups go through the index alone, so entries added
 * later would not be found by them.
 */
#include "tools/stillmark-host/cli/ini_listing.h"

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& text) {
  // end is one past the last character kept. Both loops stop where begin and end meet, so a text
  // of blanks alone gives an empty string.
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && Is_Blank(text[begin])) ++begin;
  while (end > begin && Is_Blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool Starts_With_Bytes(const std::string& bytes, std::initializer_list<unsigned char> start) {
  if (bytes.size() < start.size()) return false;
  size_t i = 0;
  for (unsigned char c : start) {
    // Where char is signed, a byte such as 0xEF is negative and would never equal its unsigned
    // value, hence the cast.
    if (static_cast<unsigned char>(bytes[i++]) != c) return false;
  }
  return true;
}

// Folds A to Z only, whatever the locale, and leaves other bytes alone. Same_Ini_Name must fold
// the same way, or a direct comparison and an index lookup would disagree.
std::string Lowered(const std::string& name) {
  std::string lowered = name;
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// Section and key in one name: no name holds a line break.
std::string Entry_Name(const std::string& section, const std::string& key) {
  // Without the break, key "c" in section "ab" and key "bc" in section "a" would both become
  // "abc".
  return Lowered(section) + '\n' + Lowered(key);
}

// A header a read can find.
bool Is_Readable(const IniHeader& header) { return !header.broken && !header.name.empty(); }

void Index(IniListing& listing) {
  for (size_t h = 0; h < listing.headers.size(); ++h) {
    const IniHeader& header = listing.headers[h];
    // Headers that repeat a name, in whatever case, gather under one key in file order.
    if (Is_Readable(header)) listing.index.headers[Lowered(header.name)].push_back(h);
  }
  for (size_t e = 0; e < listing.entries.size(); ++e) {
    const IniEntry& entry = listing.entries[e];
    // Entries above the first header, or below a broken or nameless one, stay in the list but
    // cannot be looked up. NO_HEADER is tested first because it is no position in headers.
    if (entry.header == NO_HEADER || !Is_Readable(listing.headers[entry.header])) continue;
    // try_emplace leaves an existing record alone, so first stays and only last moves on: a key
    // given at entries 2, 5 and 9 ends as {2, 9}. Sections that repeat a name share these records.
    const auto [given, added] = listing.index.entries.try_emplace(
        Entry_Name(listing.headers[entry.header].name, entry.key), IniIndex::Given{e, e});
    if (!added) given->second.last = e;
  }
}

const IniIndex::Given* Given_Entries(const IniListing& listing, const std::string& section,
                                     const std::string& key) {
  if (section.empty()) return nullptr;
  const auto given = listing.index.entries.find(Entry_Name(section, key));
  return given != listing.index.entries.end() ? &given->second : nullptr;
}

// Adds at most one header, entry or skipped line to the listing. A comment mark counts only at the
// start of the line; after a value it is part of the value.
void Read_Line(const std::string& raw, int line, IniListing& listing) {
  const std::string text = Trimmed(raw);
  if (text.empty() || text[0] == ';' || text[0] == '#') return;
  if (text[0] == '[') {
    const size_t close = text.find(']');
    IniHeader header;
    header.line = line;
    // A header without its bracket is still recorded, so the entries below it belong to it and not
    // to the section before.
    header.broken = close == std::string::npos;
    // For "[ General ] x" the bracket is at 10, so 9 characters from position 1 are taken and
    // trimmed to "General"; what follows the bracket is ignored.
    header.name = Trimmed(text.substr(1, header.broken ? std::string::npos : close - 1));
    listing.headers.push_back(header);
    return;
  }
  const size_t equals = text.find('=');
  // The text is already trimmed, so position 0 also covers blanks before the sign, and no entry
  // gets an empty key.
  if (equals == std::string::npos || equals == 0) {
    listing.skipped.push_back(IniSkippedLine{
        equals == 0 ? IniSkippedLine::Why::NO_KEY : IniSkippedLine::Why::NO_EQUALS, text, line});
    return;
  }
  IniEntry entry;
  // A position rather than a pointer, since headers may move in memory as it grows.
  entry.header = listing.headers.empty() ? NO_HEADER : listing.headers.size() - 1;
  entry.key = Trimmed(text.substr(0, equals));
  // Only the first equals sign separates, so "a=b=c" has the value "b=c". A line such as "a=" is
  // an entry with an empty value.
  entry.value = Trimmed(text.substr(equals + 1));
  entry.line = line;
  listing.entries.push_back(entry);
}

}  // namespace

bool Same_Ini_Name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

IniListing Read_Ini_Listing(const std::string& bytes) {
  IniListing listing;
  // A file with a UTF-16 mark is flagged and returned without reading a line, so its lists and its
  // index are empty.
  if (Starts_With_Bytes(bytes, {0xFF, 0xFE}) || Starts_With_Bytes(bytes, {0xFE, 0xFF})) {
    listing.utf16 = true;
    return listing;
  }
  // The UTF-8 mark is skipped; otherwise a header on the first line would not begin with its
  // bracket.
  const size_t start = Starts_With_Bytes(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
  int line = 1;
  for (size_t at = start; at < bytes.size(); ++line) {
    // The length 3 is needed: without it the string would end at the NUL, and NUL bytes would not
    // be searched for.
    const size_t end = bytes.find_first_of(std::string("\r\n\0", 3), at);
    Read_Line(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at), line,
              listing);
    if (end == std::string::npos) break;
    if (bytes[end] == '\0') {
      // The text before the NUL has been read as a line, and nothing after it is. The break skips
      // the loop's increment, so line is still the number of the line holding it.
      listing.nul_line = line;
      break;
    }
    // A CR LF pair is one line end: in "a\r\nb" the break is at 1 and reading goes on at 3. A lone
    // CR or LF ends a line too, which keeps the line numbers right.
    at = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
  Index(listing);
  return listing;
}

// Where a key is repeated, the last entry is the one returned. The pointer leads into the listing
// and must not outlive it.
const IniEntry* Find_Ini_Entry(const IniListing& listing, const std::string& section,
                               const std::string& key) {
  const IniIndex::Given* given = Given_Entries(listing, section, key);
  return given != nullptr ? &listing.entries[given->last] : nullptr;
}

const IniEntry* First_Ini_Entry(const IniListing& listing, const std::string& section,
                                const std::string& key) {
  const IniIndex::Given* given = Given_Entries(listing, section, key);
  return given != nullptr ? &listing.entries[given->first] : nullptr;
}

const std::vector<size_t>& Ini_Section_Headers(const IniListing& listing,
                                               const std::string& section) {
  // Gives a miss something lasting to refer to, as the result is a reference; a reference to a
  // local vector would dangle.
  static const std::vector<size_t> none;
  const auto headers = listing.index.headers.find(Lowered(section));
  return headers != listing.index.headers.end() ? headers->second : none;
}

}  // namespace stillmark_host::cli
