// The command table's script operations: attaching scripts, timers, custom events.
// Installed once the script host exists.
#include "simhost/command_table_model.h"

namespace simhost {

void Install_Script_Commands(CommandTableModel& /*table*/) {}

}  // namespace simhost
