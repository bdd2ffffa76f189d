// One check of the idle detector (its check timer coming due on the host
// clock), for a player who is active and for one who is idle and so reported
// and paged; and, for comparison, a bare append of the same log line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_server.h"
#include "bench/measured.h"
#include "bench/one_detector.h"
#include "simhost/scratch_folder.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"

namespace bench {

namespace {

using simhost::StandIn;

void BM_Check_Active_Player(benchmark::State& state) {
  OneDetector match("check_active");
  if (!match.server.Started()) return state.SkipWithError("the plug-in did not start");
  float score = 0.0f;
  bool east = false;
  const Tally before = Current_Tally();
  for (auto _ : state) {
    // Moved, scored more than the threshold, turned: nothing to report.
    east = !east;
    score += 2.0f;
    StandIn().world.Set_Position(match.soldier, {east ? 210.0f : 200.0f, 0, 200});
    StandIn().world.Set_Facing(match.soldier, east ? 90.0f : 0.0f);
    StandIn().world.Set_Score(1, score);
    Measured_Active_Check(match.Next_Due());
  }
  const Tally after = Current_Tally();
  Report_Per_Iteration(state, before);
  Expect_Count(state, "host allocations", after.allocations - before.allocations, 0);
  Expect_Count(state, "files opened", after.opens - before.opens, 0);
  Expect_Count(state, "log lines", match.server.Server_Log_Lines(), 0);
  Expect_Count(state, "leaks", match.server.Finish().size(), 0);
}

void BM_Check_Idle_Player_Reported(benchmark::State& state) {
  OneDetector match("check_idle");
  if (!match.server.Started()) return state.SkipWithError("the plug-in did not start");
  uint64_t checks = 0;
  uint64_t pages = 0;
  const Tally before = Current_Tally();
  for (auto _ : state) {
    // Stood still, scored nothing, never turned: reported and paged.
    Measured_Reporting_Check(match.Next_Due());
    if ((++checks & 1023) == 0) {
      pages += StandIn().world.Console().Count();
      match.server.Forget_Host_History();
    }
  }
  pages += StandIn().world.Console().Count();
  const Tally after = Current_Tally();
  Report_Per_Iteration(state, before);
  // The name is the one block a report takes, and it goes back at once.
  Expect_Count(state, "host allocations", after.allocations - before.allocations, checks);
  Expect_Count(state, "host releases", after.releases - before.releases, checks);
  Expect_Count(state, "files opened", after.opens - before.opens, checks);
  Expect_Count(state, "log lines", match.server.Server_Log_Lines(), checks);
  Expect_Count(state, "pages", pages, checks);
  Expect_Count(state, "leaks", match.server.Finish().size(), 0);
}

// Appends the report line to a file of its own in a scratch directory.
void Run_Appends(benchmark::State& state, const char* directory,
                 void (*append)(const Report_Sample&)) {
  const Report_Sample sample = Take_Report_Sample();
  if (sample.line.empty()) return state.SkipWithError("no report line to append");
  simhost::ScratchFolderOptions folder;
  folder.name = std::string("bench_") + directory;
  const simhost::ScratchFolder scratch(folder);
  if (!scratch.Error().empty()) return state.SkipWithError(scratch.Error().c_str());
  const Tally before = Current_Tally();
  for (auto _ : state) append(sample);
  Report_Per_Iteration(state, before);
}

void BM_Bare_Append_Of_The_Report_Line(benchmark::State& state) {
  Run_Appends(state, "bare_append", &Measured_Bare_Append);
}

void BM_Bare_Append_With_A_Stream_Buffer(benchmark::State& state) {
  Run_Appends(state, "buffered_append", &Measured_Buffered_Append);
}

}  // namespace

Report_Sample Take_Report_Sample() {
  static const Report_Sample sample = [] {
    OneDetector match("report_sample");
    for (int i = 0; i < 100; ++i) match.server.Run_Until(match.Next_Due());
    Report_Sample taken{match.server.Server_Log_Name(), match.server.Last_Server_Log_Line()};
    match.server.Finish();
    return taken;
  }();
  return sample;
}

BENCHMARK(BM_Check_Active_Player);
BENCHMARK(BM_Check_Idle_Player_Reported);
BENCHMARK(BM_Bare_Append_Of_The_Report_Line);
BENCHMARK(BM_Bare_Append_With_A_Stream_Buffer);

}  // namespace bench
