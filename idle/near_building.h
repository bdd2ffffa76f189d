// The suffix of a report's position piece that names the base building of the
// player's own team the soldier stands next to, such as ", near Refinery".
#pragma once

#include <string_view>

#include "host/host_types.h"
#include "idle/team_buildings.h"

// One of ten constant texts, or the empty text. The texts are constant and
// shared, so the caller neither owns nor releases them. Only the buildings the
// team has take part; where the host build cannot tell the player's team or
// the team's buildings, the text is empty. The player's record is the one the
// check found for the soldier (empty: team 0); whether the teams' buildings
// can be found is what the check found (Team_Buildings_Readable()); the
// buildings are those the check has found so far, and the ones found here
// are added to them.
std::string_view Near_Building_Text(HostObject soldier, PlayerRecord* record,
                                    bool buildings_readable, TeamBuildings& buildings);
