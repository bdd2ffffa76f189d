// The players the operator exempts from the detector: the names of
// exempt_players (settings/name_list.h, parsed once per load), each compared
// with the player's name in UTF-8, the blanks around it dropped, without
// regard to the case of the letters A to Z. A name is what the player's
// client says it is: nothing here proves who the player is.
#pragma once

#include "settings/name_list.h"

// True when the name, without its own surrounding blanks, is one of the
// list's. An empty name matches nothing; a null name is no match.
bool Is_Exempt_Name(const NameList& list, const char* name);
