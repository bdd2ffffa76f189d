// The operations whose instructions callgrind counts. Each is a function of
// its own that is never inlined, so that `--toggle-collect` can take exactly
// one of them; the benchmarks time the same functions.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// A report line as the plug-in wrote it (time stamp and newline included),
// and the name of the file it went to.
struct Report_Sample {
  std::string file;
  std::string line;
};
// Taken once from a short match: an idle player's 100th report.
Report_Sample Take_Report_Sample();

// The host clock runs to `due`, where exactly one detector check is due.
void Measured_Active_Check(double due);
void Measured_Reporting_Check(double due);
// Open for appending, write, flush, close: what one log line costs at least.
void Measured_Bare_Append(const Report_Sample& sample);
// The same, with the stream given a buffer of its own before it writes, as
// the plug-in's log writer does: no buffer from the heap, no question to the
// file system about its size.
void Measured_Buffered_Append(const Report_Sample& sample);

// The host clock runs to `due`, where `checks` detector checks are due (a
// crowd of players, bench/growth_benchmarks.cpp).
void Measured_Crowd_Step(double due, uint64_t checks);
// The checks those steps ran in this process.
uint64_t Measured_Crowd_Checks();

// How often each ran in this process.
struct Measured_Calls {
  uint64_t active_checks;
  uint64_t reporting_checks;
  uint64_t bare_appends;
  uint64_t buffered_appends;
};
Measured_Calls Measured_Call_Counts();

}  // namespace bench
