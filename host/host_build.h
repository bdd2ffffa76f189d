// Detection of the running host build and the bindings filled from the address book.
#pragma once

#include "host/address_book.h"

// Module-wide pointers to the host functions of the detected build; empty
// (null) where the build has no value. Nothing calls through an empty one.
struct HostBindings {
#define STILLMARK_BINDING_FIELD(name, type, b0, b1, b4) type name;
  STILLMARK_HOST_BINDINGS(STILLMARK_BINDING_FIELD)
#undef STILLMARK_BINDING_FIELD
};

extern int32_t HostBuild;
extern HostBindings host_bindings;

// Probes the three addresses and refills every binding from its table.
void Bind_Host_Build();
