#include "host/host_build.h"

#include <cstring>

#include "platform/platform.h"

int32_t HostBuild = HOST_BUILD_NONE;
HostBindings host_bindings{};

namespace {

bool Probe_Matches(uint32_t address) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address));
  // An address that cannot be read is no match, never a fault.
  if (!platform::Is_Readable(bytes, sizeof(HostBuildSignature))) return false;
  return std::memcmp(bytes, HostBuildSignature, sizeof(HostBuildSignature)) == 0;
}

template <typename Fn>
Fn Binding_For(const HostAddressTable& table) {
  if (HostBuild < 0 || HostBuild >= HOST_BUILD_COUNT) return nullptr;
  return reinterpret_cast<Fn>(static_cast<uintptr_t>(table.by_build[HostBuild]));
}

}  // namespace

void Bind_Host_Build() {
  for (const HostBuildProbe& probe : HOST_BUILD_PROBES) {
    if (Probe_Matches(probe.address)) HostBuild = probe.build;
  }
#define STILLMARK_FILL_BINDING(name, type, b0, b1, b4) \
  host_bindings.name = Binding_For<type>(address_book::name);
  STILLMARK_HOST_BINDINGS(STILLMARK_FILL_BINDING)
#undef STILLMARK_FILL_BINDING
}
