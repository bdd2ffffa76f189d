/*
 * Turns a comma-separated text into one block of hashed keys and packed names, then answers
 * look-ups by scanning the keys. Parsing and look-up share the same trimming and folding, so a
 * name's hash agrees on both sides. A parse first releases the old block, so a failed one leaves
 * the list empty.
 */
#include "settings/name_list.h"

#include <cstring>

#include "host/host_memory.h"

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

// Bytes outside A to Z pass unchanged, so accented letters in UTF-8 match only in the same case.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The entry [begin, end) without the blanks at either end.
void Trim(const char*& begin, const char*& end) {
  while (begin < end && Is_Blank(*begin)) ++begin;
  while (end > begin && Is_Blank(end[-1])) --end;
}

const char* Entry_End(const char* entry) {
  const char* comma = std::strchr(entry, ',');
  return comma != nullptr ? comma : entry + std::strlen(entry);
}

// FNV-1a over the folded bytes.
uint32_t Folded_Hash(const char* name, size_t length) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < length; ++i) {
    hash = (hash ^ static_cast<unsigned char>(Fold(name[i]))) * 16777619u;
  }
  return hash;
}

// Both names must have at least `length` bytes; the caller compares lengths first.
bool Same_Folded(const char* listed, const char* name, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (Fold(listed[i]) != Fold(name[i])) return false;
  }
  return true;
}

}  // namespace

bool Parse_Name_List(const char* text, NameList& list) {
  Release_Name_List(list);
  if (text == nullptr || *text == '\0') return true;
  // Each name of the text (there are at most one more than its commas) with
  // its key; the names and their terminators take no more room than the text.
  uint32_t entries = 1;
  for (const char* at = text; (at = std::strchr(at, ',')) != nullptr; ++at) ++entries;
  const size_t text_size = std::strlen(text) + 1;
  // Keeps the size computed next within 32 bits. For "Ann, ,Bob" it is three keys plus 10 text
  // bytes.
  if (entries > (UINT32_MAX - text_size) / sizeof(NameKey)) return false;
  const size_t size = entries * sizeof(NameKey) + text_size;
  auto* block = static_cast<char*>(Host_Alloc_Array(static_cast<uint32_t>(size)));
  if (block == nullptr) return false;
  auto* keys = reinterpret_cast<NameKey*>(block);
  char* const names = block + entries * sizeof(NameKey);
  char* at = names;
  uint32_t count = 0;
  for (const char* entry = text;;) {
    const char* stop = Entry_End(entry);
    const char* begin = entry;
    const char* end = stop;
    Trim(begin, end);
    if (begin < end) {
      const auto length = static_cast<size_t>(end - begin);
      // The offset is taken before the copy moves `at`: "Ann, ,Bob" gives offsets 0 and 4, and the
      // blank entry uses no key.
      keys[count++] = {Folded_Hash(begin, length), static_cast<uint32_t>(length),
                       static_cast<uint32_t>(at - names)};
      std::memcpy(at, begin, length);
      at += length;
      *at++ = '\0';
    }
    // Tested after the entry is stored, so the last name, which has no comma behind it, is kept.
    if (*stop == '\0') break;
    entry = stop + 1;
  }
  if (count == 0) {
    Host_Free_Array(block);
    return true;
  }
  list.keys = keys;
  list.names = names;
  list.count = count;
  return true;
}

void Release_Name_List(NameList& list) {
  Host_Free_Array(list.keys);
  list.keys = nullptr;
  list.names = nullptr;
  list.count = 0;
}

bool Holds_Name(const NameList& list, const char* name, size_t length) {
  if (list.count == 0) return false;
  const char* end = name + length;
  Trim(name, end);
  if (name == end) return false;
  length = static_cast<size_t>(end - name);
  const uint32_t hash = Folded_Hash(name, length);
  for (uint32_t i = 0; i < list.count; ++i) {
    const NameKey& key = list.keys[i];
    // Equal hashes can belong to different names, so the bytes decide.
    if (key.hash == hash && key.length == length &&
        Same_Folded(list.names + key.offset, name, length)) {
      return true;
    }
  }
  return false;
}
