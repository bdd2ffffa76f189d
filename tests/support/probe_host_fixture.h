// The test build of the module (the probe, which exports its internals) in the
// stand-in host: host options that load it in the host image of a chosen
// layout, its internals, a host that hands over only its records, and the
// words and layouts the tests compare.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "simhost/host.h"
#include "tests/probe/internals.h"
#include "tests/support/clean_host_fixture.h"

namespace probe_host_fixture {

// Host options that load the test build instead of the product, in the host
// image of a layout.
inline simhost::HostOptions Probe_Options(
    const simhost::HostImageLayout& layout = simhost::Layout_For_Build(0)) {
  simhost::HostOptions options;
  options.plugin_path = simhost::Probe_Plugin_Path();
  options.image = layout;
  return options;
}

// The module's internals; null when the loaded module is not the test build.
inline const StillmarkInternals* Probe_Internals(simhost::Host& host) {
  auto get = host.Plugin().Export_As<Stillmark_Internals_Fn>("Stillmark_Internals");
  return get != nullptr ? get() : nullptr;
}

// The same, failing the test when the module is not the test build.
inline const StillmarkInternals& Internals(simhost::Host& host) {
  const StillmarkInternals* internals = Probe_Internals(host);
  if (internals == nullptr) {
    ADD_FAILURE() << "the module has no Stillmark_Internals export";
    static const StillmarkInternals none{};
    return none;
  }
  return *internals;
}

// A data or function pointer as the 32-bit host address it is.
template <typename Pointer>
uint32_t Address(Pointer pointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

inline simhost::HostImageLayout Layout(simhost::Probe first, simhost::Probe second,
                                       simhost::Probe third) {
  simhost::HostImageLayout layout;
  layout.probes[0] = first;
  layout.probes[1] = second;
  layout.probes[2] = third;
  return layout;
}

// The test build loaded into a stand-in host of the given build, its records
// handed over through Orvex_Plugin_Load.
class ProbeHost {
 public:
  explicit ProbeHost(int build = 0, const std::string& map_name = "Glasswater")
      : host_(Options(build, map_name)) {
    host_.Plugin_Load();
    internals_ = Probe_Internals(host_);
  }

  const StillmarkInternals& In() const { return *internals_; }
  simhost::Host& Host() { return host_; }

  // Unloads and checks that the plug-in left nothing behind in the host.
  void Unload_And_Check() { clean_host_fixture::Unload_And_Expect_Clean(host_); }

 private:
  static simhost::HostOptions Options(int build, const std::string& map_name) {
    simhost::HostOptions options = Probe_Options(simhost::Layout_For_Build(build));
    options.map_name = map_name;
    return options;
  }

  simhost::Host host_;
  const StillmarkInternals* internals_ = nullptr;
};

}  // namespace probe_host_fixture
