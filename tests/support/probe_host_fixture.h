// Helpers shared by the spine's tests: a fixture that ends every test with no
// plug-in block live and no heap fault, and access to the test build's internals.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/process/platform_control.h"
#include "simhost/stand_in_state.h"
#include "tests/probe/internals.h"
#include "tests/probe/probe_host.h"

namespace spine {

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Every test ends with zero live plug-in blocks, no double, foreign or
// overrunning release, and no call through a trap. Hosts live inside the test
// body, so they have unloaded the plug-in before this runs.
class SpineTest : public testing::Test {
 protected:
  void TearDown() override {
    const simhost::CheckingHeap& heap = simhost::StandIn().heap;
    EXPECT_EQ(heap.Leak_Report(), "");
    EXPECT_TRUE(heap.Errors().empty()) << Lines(heap.Errors());
    EXPECT_TRUE(simhost::StandIn().call_log.Unexpected_Calls().empty())
        << Lines(simhost::StandIn().call_log.Unexpected_Calls());
  }
};

// The test build of the module in the host image of a layout.
inline simhost::HostOptions Probe_Options(
    const simhost::HostImageLayout& layout = simhost::Layout_For_Build(0)) {
  simhost::HostOptions options = ::Probe_Options();
  options.image = layout;
  return options;
}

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

}  // namespace spine
