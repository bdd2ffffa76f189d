// Detection of the running host build and the bindings filled from the address book.
#pragma once

#include "host/address_book.h"

// Module-wide pointers to the host functions of the detected build; empty
// (null) where the build has no value, or where a placeholder's code is not
// what its signature says. Nothing calls through an empty one.
struct HostBindings {
#define STILLMARK_BINDING_FIELD(name, type, ...) type name;
  STILLMARK_HOST_BINDINGS(STILLMARK_BINDING_FIELD)
#undef STILLMARK_BINDING_FIELD
};

// What the last binding made of each row.
enum class BindingState : uint8_t {
  NO_ADDRESS,    // the build has no address for it (or no build was detected)
  BOUND,         // a known address, or a placeholder whose code matched its signature
  CODE_DIFFERS,  // a placeholder whose code there is other (or cannot be read)
};

struct HostBindingStates {
#define STILLMARK_BINDING_STATE(name, ...) BindingState name;
  STILLMARK_HOST_BINDINGS(STILLMARK_BINDING_STATE)
#undef STILLMARK_BINDING_STATE
};

// What the last binding found at the three build probes.
enum class HostProbeOutcome : uint8_t {
  NOT_PROBED,  // no binding yet
  UNREADABLE,  // not one probe address could be read
  NO_MATCH,    // a probe could be read, none held the build signature
  MATCHED,     // a build was recognised
};

extern int32_t HostBuild;
extern HostProbeOutcome host_probe_outcome;
extern HostBindings host_bindings;
extern HostBindingStates host_binding_states;

// Probes the three addresses and refills every binding (Fill_Host_Bindings).
// Reads memory only; calls nothing.
void Bind_Host_Build();

// Refills every binding for HostBuild from its table, without probing: a
// known address as it is, a placeholder only where the code at its address
// begins with the row's signature; then each row of the address file that
// verified for this build (host/file_bindings.h) replaces the book's.
void Fill_Host_Bindings();
