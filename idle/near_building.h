// The suffix of a report's position piece that names the base building of the
// player's own team the soldier stands next to, such as ", near Refinery".
#pragma once

#include "host/host_types.h"

// One of ten constant texts, or the empty text. The texts are constant and
// shared, so the caller neither owns nor releases them. Only the buildings the
// team has take part; where the host build cannot tell the player's team or
// the team's buildings, the text is empty.
const char* Near_Building_Text(HostObject soldier);
