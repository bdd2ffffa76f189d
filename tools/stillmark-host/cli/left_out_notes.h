// The notes of --check-ini on what a real server's code leaves out today:
// where the settings ask for something that needs a host function the address
// book has only a placeholder for (a page or an action: the console; the
// score threshold, always in effect: the score look-up; the dead-building
// rules: the base and building look-ups), one note names the setting, the
// bindings it needs and stillmark_addresses.ini, which can give them, as the
// plug-in's start-up lines do on such a server. A note is no finding: the
// file is sound, the server merely lacks the function until a row binds it.
#pragma once

#include <string>
#include <vector>

#include "tools/stillmark-host/cli/settings_check.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

// One note per thing asked for, the first section that asks for it named.
std::vector<std::string> Left_Out_Notes(const SettingsCheck& check);

}  // namespace stillmark_host::cli
