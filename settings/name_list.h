// A list of player names separated by commas (exempt_players), parsed once
// per load: each name without the blanks (space, tab) around it, empty
// entries dropped. The names are bytes as the file holds them, read as UTF-8,
// and are looked up without regard to the case of the letters A to Z.
#pragma once

#include <cstddef>
#include <cstdint>

// What a look-up compares first: a name's length and a hash of its bytes with
// A to Z folded, so that a name of the list that differs costs one comparison.
struct NameKey {
  uint32_t hash;
  uint32_t length;
  uint32_t offset;  // of the name's first byte in NameList::names
};

struct NameList {
  // One host block: `count` keys, then the names one after the other, each
  // with its terminator; null for no names.
  NameKey* keys = nullptr;
  const char* names = nullptr;
  uint32_t count = 0;
};

// Replaces the list's names with those of the text (null: none). False, with
// no names, when the host gives no block for them.
bool Parse_Name_List(const char* text, NameList& list);

// Returns the block to the host; the list holds no names.
void Release_Name_List(NameList& list);

// Whether the `length` bytes at `name`, without the blanks around them, are
// one of the list's names, the letters A to Z compared without regard to
// case. Blanks alone are no name.
bool Holds_Name(const NameList& list, const char* name, size_t length);
