// Script names as the host compares them: letters A to Z match a to z, and
// every other byte only itself.
#pragma once

// True when both texts are set and equal but for the case of ASCII letters.
bool Same_Script_Name(const char* first, const char* second);
