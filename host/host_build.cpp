/*
 * Recognises the running host by comparing code bytes at the probe addresses, then turns the
 * address book's entries for that build into callable pointers. Bind_Host_Build probes and then
 * fills, while Fill_Host_Bindings alone reuses the HostBuild already set. Each fill writes a
 * pointer and its state together, so the two structures stay in step.
 */
#include "host/host_build.h"

#include <cstring>

#include "host/file_bindings.h"
#include "platform/platform.h"

int32_t HostBuild = HOST_BUILD_NONE;
HostProbeOutcome host_probe_outcome = HostProbeOutcome::NOT_PROBED;
HostBindings host_bindings{};
HostBindingStates host_binding_states{};

namespace {

const uint8_t* Code_At(uint32_t address) {
  return reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address));
}

// An address that cannot be read is never looked at, so never a fault.
bool Probe_Readable(uint32_t address) {
  return platform::Is_Readable(Code_At(address), sizeof(HostBuildSignature));
}

bool Probe_Matches(uint32_t address) {
  return std::memcmp(Code_At(address), HostBuildSignature, sizeof(HostBuildSignature)) == 0;
}

// The same never-faulting look at a placeholder's address.
bool Placeholder_Matches(uint32_t address, const CodeSignature& signature) {
  if (!platform::Is_Readable(Code_At(address), signature.length)) return false;
  return Code_Begins_With(Code_At(address), signature);
}

template <typename Fn>
Fn Binding_For(const HostAddressTable& table, BindingState& state) {
  state = BindingState::NO_ADDRESS;
  const AddressKind kind = table.Kind(HostBuild);
  // Leaves before by_build is indexed, since HostBuild may stand for no build at all.
  if (kind == AddressKind::NONE) return nullptr;
  const uint32_t address = table.by_build[HostBuild];
  if (kind == AddressKind::PLACEHOLDER) {
    if (!Placeholder_Matches(address, table.code_by_build[HostBuild])) {
      state = BindingState::CODE_DIFFERS;
      return nullptr;
    }
  }
  state = BindingState::BOUND;
  return reinterpret_cast<Fn>(static_cast<uintptr_t>(address));
}

}  // namespace

// Host_Alloc calls this while its own binding is empty, so an allocation added ahead of the fill
// would re-enter here.
void Bind_Host_Build() {
  bool readable = false;
  bool matched = false;
  // The loop runs on after a match, so if two probes matched, the later one would decide.
  for (const HostBuildProbe& probe : HOST_BUILD_PROBES) {
    if (!Probe_Readable(probe.address)) continue;
    readable = true;
    if (!Probe_Matches(probe.address)) continue;
    matched = true;
    HostBuild = probe.build;
  }
  // A process that refuses every read of the probes is told apart from a
  // host whose code there is another build's.
  host_probe_outcome = matched    ? HostProbeOutcome::MATCHED
                       : readable ? HostProbeOutcome::NO_MATCH
                                  : HostProbeOutcome::UNREADABLE;
  Fill_Host_Bindings();
}

void Fill_Host_Bindings() {
#define STILLMARK_FILL_BINDING(name, type, ...) \
  host_bindings.name = Binding_For<type>(address_book::name, host_binding_states.name);
  // A row left null as CODE_DIFFERS here can still become BOUND from the address file just after.
  STILLMARK_HOST_BINDINGS(STILLMARK_FILL_BINDING)
#undef STILLMARK_FILL_BINDING
  Apply_File_Bindings();
}
