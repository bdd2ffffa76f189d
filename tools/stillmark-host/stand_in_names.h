// stillmark-host is built on the stand-in host: inside the tool's namespaces
// the stand-in's names (StandIn(), Binding, HostOptions, ...) are used as they
// are, without simhost:: before each.
#pragma once

namespace simhost {}

namespace stillmark_host {
using namespace ::simhost;
}  // namespace stillmark_host
