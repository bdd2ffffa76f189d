// The reporting check a fixed number of times between two marks that
// `bench/run.sh` finds in `strace -f` of this benchmark alone: every system
// call the process makes between them, divided by the report lines written,
// is the system calls per report line. The marks are look-ups of two paths
// that do not exist, which nothing else asks for.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/bench_server.h"
#include "bench/measured.h"
#include "bench/one_detector.h"

namespace bench {

namespace {

// What bench/run.sh looks for.
constexpr const char* FIRST_MARK = "/stillmark-bench-system-calls-from";
constexpr const char* LAST_MARK = "/stillmark-bench-system-calls-to";
constexpr int REPORT_LINES = 1000;

void BM_System_Calls_Of_Report_Lines(benchmark::State& state) {
  OneDetector match("system_calls");
  if (!match.server.Started()) return state.SkipWithError("the plug-in did not start");
  const uint64_t lines_before = match.server.Server_Log_Lines();
  for (auto _ : state) {
    access(FIRST_MARK, F_OK);
    for (int i = 0; i < REPORT_LINES; ++i) Measured_Reporting_Check(match.Next_Due());
    access(LAST_MARK, F_OK);
    match.server.Forget_Host_History();
  }
  Expect_Count(state, "log lines", match.server.Server_Log_Lines() - lines_before,
               static_cast<uint64_t>(REPORT_LINES) * state.iterations());
  Expect_Count(state, "leaks", match.server.Finish().size(), 0);
  state.counters["report lines"] = REPORT_LINES;
}

}  // namespace

BENCHMARK(BM_System_Calls_Of_Report_Lines)->Iterations(1)->Repetitions(1);

}  // namespace bench
