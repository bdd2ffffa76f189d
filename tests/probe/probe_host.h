// A stand-in host running the test build of the module, and the internals it exports.
#pragma once

#include "simhost/host.h"
#include "tests/probe/internals.h"

// Host options that load the test build instead of the product.
inline simhost::HostOptions Probe_Options() {
  simhost::HostOptions options;
  options.plugin_path = simhost::Probe_Plugin_Path();
  return options;
}

// The module's internals; null when the loaded module is not the test build.
inline const StillmarkInternals* Probe_Internals(simhost::Host& host) {
  auto get = host.Plugin().Export_As<Stillmark_Internals_Fn>("Stillmark_Internals");
  return get != nullptr ? get() : nullptr;
}
