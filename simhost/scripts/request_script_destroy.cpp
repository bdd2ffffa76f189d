/*
 * Takes a script off its object and then runs its deleting destructor, after checking that the
 * address is a live heap block.
 */
#include "simhost/scripts/request_script_destroy.h"

#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/scripts/attached_scripts.h"
#include "simhost/scripts/module_script_caller.h"
#include "simhost/stand_in_state.h"

namespace simhost {

void HOST_CDECL Request_Script_Destroy(void* script) {
  StandIn().call_log.Record("Request_Script_Destroy", {Word(script)});
  if (!StandIn().heap.Is_Live(script)) {
    StandIn().call_log.Unexpected("destroy requested for a script that is no live block");
    return;
  }
  // Off its object and its timers dropped, then gone.
  StandIn().attached_scripts.Forget(script);
  // The destructor comes last because its flag gives the memory back.
  Call_Script_Slot(script, SLOT_DELETING_DESTRUCTOR, {DELETE_MEMORY});
}

}  // namespace simhost
