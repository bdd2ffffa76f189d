// The command table's save-file operations: chunks and micro-chunks.
// Installed once the save file model exists.
#include "simhost/command_table_model.h"

namespace simhost {

void Install_Save_Commands(CommandTableModel& /*table*/) {}

}  // namespace simhost
