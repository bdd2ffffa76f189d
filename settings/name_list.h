// A list of player names separated by commas (exempt_players), parsed once
// per load: each name without the blanks (space, tab) around it, empty
// entries dropped. The names are bytes as the file holds them, read as UTF-8.
#pragma once

#include <cstdint>

struct NameList {
  // The names one after the other, each with its terminator, in one host
  // block; null for no names.
  char* names = nullptr;
  uint32_t count = 0;
  uint32_t bytes = 0;  // of the names and their terminators
};

// Replaces the list's names with those of the text (null: none). False, with
// no names, when the host gives no block for them.
bool Parse_Name_List(const char* text, NameList& list);

// Returns the block to the host; the list holds no names.
void Release_Name_List(NameList& list);

// The first name, and the one after a name (null after the last).
const char* First_Name(const NameList& list);
const char* Next_Name(const NameList& list, const char* name);
