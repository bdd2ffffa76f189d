// The host's destroy callback, which the host hands to the module through
// Set_Request_Destroy_Func and the module calls to have one of its scripts
// destroyed.
#pragma once

#include "host/abi.h"

namespace simhost {

// The server destroys a script as soon as it is asked to, through its slot 0
// deleting destructor with the delete flag, after taking it off its object and
// dropping its timers: the script must not touch itself once the request
// returns. A request for an address that is no live block of the checking heap
// is recorded as an unexpected call and destroys nothing.
void HOST_CDECL Request_Script_Destroy(void* script);

}  // namespace simhost
