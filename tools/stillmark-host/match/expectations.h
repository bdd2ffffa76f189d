// Comparing what the plug-in produced with what the scenario expects, each
// kind of output on its own and in order. A difference is shown as a diff:
// "-" for an expected line that did not come, "+" for a line that came
// unexpected, " " for lines as expected (with the match time they came at).
#pragma once

#include <string>
#include <vector>

#include "tools/stillmark-host/match/plugin_output.h"
#include "tools/stillmark-host/match/scenario.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

struct CheckOutcome {
  bool as_expected = true;
  std::string diff;     // empty when as expected
  size_t compared = 0;  // lines compared, all kinds together
};

CheckOutcome Check_Expectations(const Expectations& expected,
                                const std::vector<ProducedLine>& produced);

// The diff of two line lists (longest common subsequence); times are the
// match times of the actual lines.
std::string Line_Diff(const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual, const std::vector<double>& times);

}  // namespace stillmark_host::match
