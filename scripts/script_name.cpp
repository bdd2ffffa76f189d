/*
 * Folds and compares byte by byte, independent of the locale.
 */
#include "scripts/script_name.h"

namespace {
char Ascii_Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool Same_Script_Name(const char* first, const char* second) {
  if (first == nullptr || second == nullptr) return false;
  for (; *first != '\0' && *second != '\0'; ++first, ++second) {
    if (Ascii_Lower(*first) != Ascii_Lower(*second)) return false;
  }
  // True only if both texts ended: "ab" against "abc" compares '\0' with 'c'.
  return *first == *second;
}
