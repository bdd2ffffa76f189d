// The pieces of the status line that say what the start-up could not do or
// could not know: the host build or the real cause of its absence, the missing
// settings, the map section as a line shows it, and exemptions that are
// unknown. Each is formed apart from the line's list of values.
#pragma once

#include "log/format_string.h"

struct IdleSettings;

// "host build <n>"; without one, its cause: "no host build recognised" (a
// probe could be read, none held a build's signature) or "the host's memory
// could not be read at any build probe" (the system refused every read).
FormattedText Host_Build_Piece();

// Without a settings object: "no settings: the host gave no memory for them"
// where a build was recognised; only "no settings" where none was, as the
// build piece has named the cause already.
const char* No_Settings_Piece();

// "map section <name>", the name shown as a player's is (a control character
// as '?'); "no map section" for the empty name.
FormattedText Map_Section_Piece(const char* map_section);

// "; exempt_players could not be held (...): nobody is paged or acted on"
// where the host gave no block for the list; otherwise the empty text.
const char* Exemptions_Note(const IdleSettings* settings);
