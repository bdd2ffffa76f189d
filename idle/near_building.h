// The suffix of a report's position piece that names the base building of the
// player's own team the soldier stands next to, such as ", near Refinery".
#pragma once

#include "host/host_types.h"

// One of ten constant texts, or the empty text. The texts are constant and
// shared, so the caller neither owns nor releases them.
const char* Near_Building_Text(HostObject soldier);
