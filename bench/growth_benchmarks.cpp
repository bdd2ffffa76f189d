// How a check's cost grows with the game: a crowd of 1 to 512 players, every
// one with a soldier and its detector, their spawns spread over one interval
// so that each step of the clock by the interval runs one check per player at
// a time of its own (the host's timer queue holds them all); and a reporting
// check with 0, 10 or 100 names in exempt_players, none of them the idle
// player's. The time per check is the counter "per check".
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/measured.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"

namespace bench {

namespace {

using simhost::StandIn;

// The console's command history is emptied after about this many pages.
constexpr int HISTORY_PAGES = 1024;

const char* const NAME_STEMS[] = {"Kestrel", "Orrin", "Tamsin", "Ysolde", "Corvin", "Maelis"};

std::string Crowd_Name(int id) {
  return std::string(NAME_STEMS[id % 6]) + "_" + std::to_string(id);
}

class Crowd {
 public:
  Crowd(const std::string& name, int players, const std::string& settings = Bench_Settings())
      : server_(name, settings), players_(players) {
    if (!server_.Started()) return;
    server_.Build_Bases();
    for (int id = 1; id <= players; ++id) StandIn().world.Add_Player(id, Crowd_Name(id), id % 2);
    for (int id = 1; id <= players; ++id) {
      server_.Run_Until(static_cast<double>(WAIT_SECONDS) * id / (players + 1));
      soldiers_.push_back(simhost::Spawn_Soldier(
          server_.Host(), id, {id % 2 * 1000.0f + id % 16 * 8.0f, 0.0f, id / 16 * 8.0f}));
    }
    // Every detector past its first snapshot.
    now_ = WAIT_SECONDS + FIRST_SNAPSHOT_SECONDS + 0.5;
    server_.Run_Until(now_);
  }

  BenchServer& Server() { return server_; }
  const std::vector<HostObject>& Soldiers() const { return soldiers_; }
  int Players() const { return players_; }
  // One interval on: every detector's check has run once.
  void Step() {
    now_ += WAIT_SECONDS;
    Measured_Crowd_Step(now_, static_cast<uint64_t>(players_));
  }

 private:
  BenchServer server_;
  int players_;
  std::vector<HostObject> soldiers_;
  double now_ = 0.0;
};

void Report_Per_Check(benchmark::State& state, int checks_per_step) {
  state.counters["per check"] =
      benchmark::Counter(static_cast<double>(checks_per_step) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Everybody moves, scores and turns: no report, no line. With one player
// alone, nobody is examined: the check retakes the snapshot.
void BM_Quiet_Check_In_A_Crowd(benchmark::State& state) {
  Crowd crowd("quiet_crowd", static_cast<int>(state.range(0)));
  if (!crowd.Server().Started()) return state.SkipWithError("the plug-in did not start");
  const uint64_t lines_before = crowd.Server().Server_Log_Lines();
  bool east = false;
  float score = 0.0f;
  for (auto _ : state) {
    east = !east;
    score += 2.0f;
    for (size_t i = 0; i < crowd.Soldiers().size(); ++i) {
      StandIn().world.Set_Position(crowd.Soldiers()[i], {east ? 10.0f : 0.0f, 0, float(i)});
      StandIn().world.Set_Facing(crowd.Soldiers()[i], east ? 90.0f : 0.0f);
      StandIn().world.Set_Score(static_cast<int>(i) + 1, score);
    }
    crowd.Step();
  }
  Report_Per_Check(state, crowd.Players());
  Expect_Count(state, "log lines", crowd.Server().Server_Log_Lines() - lines_before, 0);
  Expect_Count(state, "leaks", crowd.Server().Finish().size(), 0);
}

// Everybody stands idle: every check reports and pages.
void BM_Reporting_Check_In_A_Crowd(benchmark::State& state) {
  Crowd crowd("reporting_crowd", static_cast<int>(state.range(0)));
  if (!crowd.Server().Started()) return state.SkipWithError("the plug-in did not start");
  const uint64_t lines_before = crowd.Server().Server_Log_Lines();
  int pages = 0;
  for (auto _ : state) {
    crowd.Step();
    if ((pages += crowd.Players()) >= HISTORY_PAGES) {
      crowd.Server().Forget_Host_History();
      pages = 0;
    }
  }
  Report_Per_Check(state, crowd.Players());
  Expect_Count(state, "log lines", crowd.Server().Server_Log_Lines() - lines_before,
               static_cast<uint64_t>(crowd.Players()) * state.iterations());
  Expect_Count(state, "leaks", crowd.Server().Finish().size(), 0);
}

// Two players, one of them idle, with `names` other players' names exempt.
void BM_Reporting_Check_With_Exempt_Names(benchmark::State& state) {
  std::string list;
  for (int i = 0; i < state.range(0); ++i) list += (i > 0 ? ", " : "") + Crowd_Name(1000 + i);
  Crowd crowd("exempt_names", 2, Bench_Settings() + "exempt_players=" + list + "\n");
  if (!crowd.Server().Started()) return state.SkipWithError("the plug-in did not start");
  const uint64_t lines_before = crowd.Server().Server_Log_Lines();
  uint64_t steps = 0;
  for (auto _ : state) {
    crowd.Step();
    if ((++steps & 511) == 0) crowd.Server().Forget_Host_History();
  }
  Report_Per_Check(state, crowd.Players());
  Expect_Count(state, "log lines", crowd.Server().Server_Log_Lines() - lines_before,
               2 * state.iterations());
  Expect_Count(state, "leaks", crowd.Server().Finish().size(), 0);
}

}  // namespace

// One player alone is never examined, so the smallest reporting crowd is two.
BENCHMARK(BM_Quiet_Check_In_A_Crowd)->Arg(1)->Arg(16)->Arg(128)->Arg(512);
BENCHMARK(BM_Reporting_Check_In_A_Crowd)->Arg(2)->Arg(16)->Arg(128)->Arg(512);
BENCHMARK(BM_Reporting_Check_With_Exempt_Names)->Arg(0)->Arg(10)->Arg(100);

}  // namespace bench
