// One game server for a benchmark: the stand-in's scratch server
// (simhost/scratch_server.h: a scratch working directory holding stillmark.ini
// and the data folder, the real plug-in, not the test build, started in it),
// players and bases in its world, and the counts each benchmark reports per
// operation.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "host/host_types.h"
#include "simhost/host.h"
#include "simhost/scratch_server.h"

namespace bench {

// The detector's interval in every benchmark's settings, and its first snapshot.
constexpr int WAIT_SECONDS = 10;
constexpr double FIRST_SNAPSHOT_SECONDS = 3.0;

// The settings every benchmark server starts with: every report also pages.
std::string Bench_Settings();

// What the plug-in has cost so far: host blocks taken and given back, and
// files opened.
struct Tally {
  uint64_t allocations;
  uint64_t releases;
  uint64_t opens;
};
Tally Current_Tally();

class BenchServer {
 public:
  // `name` names the scratch directory.
  explicit BenchServer(const std::string& name, const std::string& settings = Bench_Settings());
  ~BenchServer();
  BenchServer(const BenchServer&) = delete;
  BenchServer& operator=(const BenchServer&) = delete;

  // True when the plug-in accepted the command table and started.
  bool Started() const { return started_; }
  simhost::Host& Host() { return server_.Host(); }

  // A player joins and spawns: the object-create hook attaches the detector.
  HostObject Join(int id, const std::string& name, int team, Vector3 position);
  // A player counted in the game who has no soldier, so carries no detector.
  void Join_Without_Soldier(int id, const std::string& name, int team);
  // Five base buildings per team, at the same places in every benchmark.
  void Build_Bases();

  // The host clock, advanced to `time` (seconds since the server started).
  void Run_Until(double time);
  double Now() const;

  // The daily server log in the working directory, and its lines so far.
  std::string Server_Log_Name() const;
  uint64_t Server_Log_Lines() const;
  std::string Last_Server_Log_Line() const;

  // The host's own bookkeeping that grows with every call (its call log and
  // console history), emptied; the plug-in is not involved.
  void Forget_Host_History();

  // Unloads the plug-in. The empty text when it left nothing behind in the
  // host, else what it left.
  std::string Finish();

 private:
  simhost::ScratchServer server_;
  bool started_ = false;
  bool finished_ = false;
};

// Reports the plug-in's cost per iteration as counters: host allocations,
// host releases and file opens between `before` and now.
void Report_Per_Iteration(benchmark::State& state, const Tally& before);

// Ends the benchmark with an error when `value` differs from `expected`.
void Expect_Count(benchmark::State& state, const char* what, uint64_t value, uint64_t expected);

}  // namespace bench
