// The host's memory operations behind Host_Alloc(_Array) and Host_Free(_Array).
#include "simhost/contract/bound_functions.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"

namespace simhost::bound {

// Host_Alloc_Array is a reference to this same function, so an array allocation is logged under
// the name Host_Alloc too, and Host_Free_Array likewise logs as Host_Free.
void* HOST_CDECL Host_Alloc(uint32_t size) {
  StandIn().call_log.Record("Host_Alloc", {size});
  return StandIn().heap.Allocate(size);
}

void HOST_CDECL Host_Free(void* block) {
  StandIn().call_log.Record("Host_Free", {Word(block)});
  StandIn().heap.Release(block);
}

}  // namespace simhost::bound
