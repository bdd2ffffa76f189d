// The command table's object operations: position, facing, team, liveness,
// distance and player control. Installed once the game world exists.
#include "simhost/command_table_model.h"

namespace simhost {

void Install_Object_Commands(CommandTableModel& /*table*/) {}

}  // namespace simhost
