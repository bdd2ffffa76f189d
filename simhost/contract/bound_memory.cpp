// The host's memory operations behind Host_Alloc(_Array) and Host_Free(_Array).
#include "simhost/contract/bound_functions.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"

namespace simhost::bound {

void* HOST_CDECL Host_Alloc(uint32_t size) {
  CallLog::Instance().Record("Host_Alloc", {size});
  return CheckingHeap::Instance().Allocate(size);
}

void HOST_CDECL Host_Free(void* block) {
  CallLog::Instance().Record("Host_Free", {Word(block)});
  CheckingHeap::Instance().Release(block);
}

}  // namespace simhost::bound
