/*
 * Packs the names of a comma-separated text into one host block and walks them there. Parsing
 * drops the old block, then copies each trimmed entry with a terminator, and the walk steps from
 * terminator to terminator until it reaches the byte count. A name pointer therefore lasts only
 * until the next parse or release.
 */
#include "settings/name_list.h"

#include <cstddef>
#include <cstring>

#include "host/host_memory.h"

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

// The entry [begin, end) without the blanks at either end.
void Trim(const char*& begin, const char*& end) {
  while (begin < end && Is_Blank(*begin)) ++begin;
  while (end > begin && Is_Blank(end[-1])) --end;
}

const char* Entry_End(const char* entry) {
  const char* comma = std::strchr(entry, ',');
  return comma != nullptr ? comma : entry + std::strlen(entry);
}

}  // namespace

bool Parse_Name_List(const char* text, NameList& list) {
  Release_Name_List(list);
  if (text == nullptr || *text == '\0') return true;
  // The names and their terminators take no more room than the text does.
  const size_t size = std::strlen(text) + 1;
  // Each terminator takes the place of a comma or of the text's own end. " Ann, ,Bob" needs 8 of
  // its 11 bytes, with count 2.
  auto* names = static_cast<char*>(Host_Alloc_Array(static_cast<uint32_t>(size)));
  if (names == nullptr) return false;
  char* at = names;
  uint32_t count = 0;
  for (const char* entry = text;;) {
    const char* stop = Entry_End(entry);
    const char* begin = entry;
    const char* end = stop;
    Trim(begin, end);
    if (begin < end) {
      std::memcpy(at, begin, static_cast<size_t>(end - begin));
      at += end - begin;
      *at++ = '\0';
      ++count;
    }
    if (*stop == '\0') break;
    entry = stop + 1;
  }
  // A text of only blanks and commas leaves no block behind and still succeeds.
  if (count == 0) {
    Host_Free_Array(names);
    return true;
  }
  list.names = names;
  list.count = count;
  list.bytes = static_cast<uint32_t>(at - names);
  return true;
}

void Release_Name_List(NameList& list) {
  Host_Free_Array(list.names);
  list.names = nullptr;
  list.count = 0;
  list.bytes = 0;
}

const char* First_Name(const NameList& list) { return list.count > 0 ? list.names : nullptr; }

// The name must be a pointer into this list, not null.
const char* Next_Name(const NameList& list, const char* name) {
  const char* next = name + std::strlen(name) + 1;
  return next < list.names + list.bytes ? next : nullptr;
}
