// The players the operator exempts from the detector: a list of names
// separated by commas, each compared without the blanks around it and without
// regard to the case of the letters A to Z. A name is what the player's
// client says it is: nothing here proves who the player is.
#pragma once

// True when the name, without its own surrounding blanks, is one of the
// list's. An empty name, or an empty entry (",,"), matches nothing; a null
// list or name is no match.
bool Is_Exempt_Name(const char* list, const char* name);
