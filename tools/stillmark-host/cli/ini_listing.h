// A settings file read line by line the way the host's INI loader reads it
// (simhost/world/host_ini_model.h), keeping the line of every section header
// and every key, and the lines the loader passes over:
// - a UTF-8 byte order mark at the start is skipped; the text ends at its
//   first NUL byte;
// - lines end at LF, CR LF or a lone CR; blanks (space, tab) at the start of
//   a line are skipped; a line whose first character is ';' or '#' is a comment;
// - "[name]" starts a section: the name runs to the first ']' and loses its
//   blanks, anything after the ']' is ignored; a '[' line without a ']' is no
//   header, and the keys below it, up to the next header, belong to no section
//   anybody can name;
// - "key = value": the key runs to the first '=' and loses its trailing
//   blanks, the value is the rest of the line without blanks around it (a ';'
//   in it is part of it, and so are quotes); a line without '=' and a line
//   with nothing before its '=' are skipped;
// - keys above the first header belong to the section "", which no read finds.
// Which entry a read finds is left to the reader of the listing: section and
// key names compare without regard to the case of A to Z, a section given
// twice has its keys merged, and of a key given twice the last one counts.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

// A section header as it stands in the file.
struct IniHeader {
  std::string name;  // without brackets and blanks
  int line = 0;
  bool broken = false;  // a '[' without ']': no section anybody can name
};

// No header above the key.
inline constexpr size_t NO_HEADER = static_cast<size_t>(-1);

struct IniEntry {
  size_t header = NO_HEADER;  // index into IniListing::headers
  std::string key;
  std::string value;
  int line = 0;
};

// A line that is neither blank, a comment, a header nor a key line.
struct IniSkippedLine {
  enum class Why { NO_EQUALS, NO_KEY };
  Why why;
  std::string text;  // the line without its blanks around it
  int line = 0;
};

// Where a read finds its section and its keys, made once with the listing so
// that every look-up takes the same time however long the file: the names
// without case (A to Z) as the keys.
struct IniIndex {
  // The headers a read can find (not broken, with a name), in file order.
  std::unordered_map<std::string, std::vector<size_t>> headers;
  // Of each key under such headers (the section's name, '\n', the key's
  // name), the first entry and the last, into IniListing::entries.
  struct Given {
    size_t first;
    size_t last;
  };
  std::unordered_map<std::string, Given> entries;
};

struct IniListing {
  // The file is UTF-16 (it starts with that byte order mark): the host's
  // loader reads nothing of it, so the listing is empty.
  bool utf16 = false;
  // The line of the NUL byte that ends the text early; 0 when there is none.
  int nul_line = 0;
  std::vector<IniHeader> headers;
  std::vector<IniEntry> entries;  // in file order
  std::vector<IniSkippedLine> skipped;
  IniIndex index;
};

IniListing Read_Ini_Listing(const std::string& bytes);

// Section and key names as the host compares them: A to Z without case.
bool Same_Ini_Name(const std::string& a, const std::string& b);

// The entry a host read of key in section finds: the last one under any
// header of that name; null when there is none. An empty section name finds
// nothing, and neither do keys above the first header or below a broken one.
const IniEntry* Find_Ini_Entry(const IniListing& listing, const std::string& section,
                               const std::string& key);

// The first entry of key in section, which the system's INI reader takes;
// null when there is none (the same sections count as for Find_Ini_Entry).
const IniEntry* First_Ini_Entry(const IniListing& listing, const std::string& section,
                                const std::string& key);

// The headers of the section a read can find, in file order; none when the
// file has no such section.
const std::vector<size_t>& Ini_Section_Headers(const IniListing& listing,
                                               const std::string& section);

}  // namespace stillmark_host::cli
