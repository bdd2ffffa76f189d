// The host's side of scripts: destroying one on request through its slot 0.
#include "host/abi.h"
#include "simhost/call_log.h"
#include "simhost/host.h"

namespace simhost {

namespace {
// Slot 0 as the host's compiler calls it: a deleting destructor with one
// flags word; bit 0 asks for the memory to be returned.
using Deleting_Destructor_Fn = void*(HOST_THISCALL*)(void* self, uint32_t flags);
}  // namespace

void HOST_CDECL Request_Script_Destroy(void* script) {
  CallLog::Instance().Record("Request_Script_Destroy", {Word(script)});
  auto* slots = *static_cast<Deleting_Destructor_Fn**>(script);
  slots[0](script, 1);
}

}  // namespace simhost
