#include "tests/support/clean_host_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "simhost/clean_host_check.h"
#include "simhost/stand_in_state.h"

namespace clean_host_fixture {

namespace {

using simhost::CleanHostFinding;
using simhost::Leftover;

// What the running test has been told so far, and whether it opted out.
struct CheckState {
  std::vector<std::string> reported;
  bool heap_broken_on_purpose = false;
};

CheckState& State() {
  static CheckState state;
  return state;
}

bool Left_Out(const CleanHostFinding& finding) {
  const bool of_the_heap =
      finding.kind == Leftover::HEAP_BLOCK || finding.kind == Leftover::HEAP_FAULT;
  return of_the_heap && State().heap_broken_on_purpose;
}

void Report(const std::vector<CleanHostFinding>& findings, const char* when) {
  std::vector<std::string>& reported = State().reported;
  for (const CleanHostFinding& finding : findings) {
    if (Left_Out(finding)) continue;
    if (std::find(reported.begin(), reported.end(), finding.text) != reported.end()) continue;
    reported.push_back(finding.text);
    ADD_FAILURE() << "the host is not clean " << when << ": " << finding.text;
  }
}

class CheckAfterEveryTest : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { State() = CheckState{}; }

  // Listeners hear of a test's end in the reverse order of their installation,
  // so this runs before the result printer and its failures count for the test.
  void OnTestEnd(const testing::TestInfo&) override {
    const std::vector<CleanHostFinding> findings = simhost::Check_Clean_Host();
    Report(findings, "after the test");
    if (!findings.empty() || State().heap_broken_on_purpose) simhost::StandIn().Reset();
  }
};

}  // namespace

void Expect_Clean(const std::vector<CleanHostFinding>& findings) {
  Report(findings, "after unload");
}

void Expect_Clean_Host() { Expect_Clean(simhost::Check_Clean_Host()); }

void Unload_And_Expect_Clean(simhost::Host& host) {
  host.Unload();
  Expect_Clean_Host();
}

void Finish_And_Expect_Clean(simhost::ScratchServer& server) { Expect_Clean(server.Finish()); }

void Expect_Heap_Broken_On_Purpose() { State().heap_broken_on_purpose = true; }

void Check_After_Every_Test() {
  testing::UnitTest::GetInstance()->listeners().Append(new CheckAfterEveryTest);
}

}  // namespace clean_host_fixture
