// A script's saved state: one chunk of micro-chunks, one per saved variable,
// written and read through the host's save operations in the command table.
#include "host/host_handovers.h"
#include "scripts/script_imp.h"

// Both need the save operations of an accepted table; before one, nothing is
// saved or loaded.
void HOST_THISCALL ScriptImpClass::Save_State(ScriptImpClass* self, ScriptSaver* saver) {
  if (!command_table_accepted) return;
  commands->Begin_Save_Chunk(saver, SAVE_CHUNK_ID);
  for (SavedVariable* variable = self->saved_variables; variable != nullptr;
       variable = variable->next) {
    commands->Save_Micro_Chunk(saver, variable->id, variable->size, variable->data);
  }
  commands->End_Save_Chunk(saver);
}

void HOST_THISCALL ScriptImpClass::Load_State(ScriptImpClass* self, ScriptLoader* loader) {
  if (!command_table_accepted) return;
  uint32_t chunk_id = 0;
  while (commands->Open_Load_Chunk(loader, &chunk_id)) {
    // A chunk of another kind is closed unread.
    if (chunk_id == SAVE_CHUNK_ID) {
      uint32_t micro_chunk_id = 0;
      while (commands->Open_Load_Micro_Chunk(loader, &micro_chunk_id)) {
        // Every variable saved under this id gets the data; one that matches
        // no variable is closed unread.
        for (SavedVariable* variable = self->saved_variables; variable != nullptr;
             variable = variable->next) {
          if (variable->id == micro_chunk_id) {
            commands->Load_Micro_Chunk_Data(loader, variable->size, variable->data);
          }
        }
        commands->Close_Load_Micro_Chunk(loader);
      }
    }
    commands->Close_Load_Chunk(loader);
  }
}
