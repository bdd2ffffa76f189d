// The record the module hands to the extension library's object-create hook
// registration. The host keeps its address and calls the handler with the
// data word for every object it creates, so the record must stay valid for as
// long as the registration stands.
#pragma once

#include "host/host_types.h"

using Object_Create_Handler_Fn = void(HOST_CDECL*)(void* data, HostObject object);

struct HookRecord {
  Object_Create_Handler_Fn handler;  // 0: called for each created object
  void* data;                        // 4: handed back to the handler; always 0 here
};
static_assert(sizeof(HookRecord) == 8);
static_assert(offsetof(HookRecord, handler) == 0);
static_assert(offsetof(HookRecord, data) == 4);
