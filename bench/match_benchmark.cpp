// One simulated minute of a full match: 128 players on two teams, each with a
// detector, and what players do in a minute: most move, turn and score, a
// quarter stand idle and are reported and paged at every check, some chat,
// buy, get into and out of vehicles, and a few die and spawn again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"

namespace bench {

namespace {

using simhost::StandIn;

constexpr int PLAYERS = 128;
constexpr int VEHICLES = 16;
constexpr int MINUTE_SECONDS = 60;
// Players 4, 8, 12, ... stand idle the whole match.
constexpr int IDLE_EVERY = 4;
// Spawns are spread over the first interval, as players join.
constexpr double SPAWN_SPREAD_SECONDS = WAIT_SECONDS;

const char* const NAME_STEMS[] = {"Kestrel", "Orrin",  "Tamsin", "Brannock",
                                  "Ysolde",  "Corvin", "Maelis", "Dorran"};

bool Idle(int id) { return id % IDLE_EVERY == 0; }

Vector3 Spawn_Point(int id) {
  const int team = id % 2;
  return {team * 1000.0f + static_cast<float>(id % 16) * 8.0f, 0.0f,
          static_cast<float>(id / 16) * 8.0f};
}

class Match {
 public:
  Match() : server_("match_minute") {
    if (!server_.Started()) return;
    server_.Build_Bases();
    for (int id = 1; id <= PLAYERS; ++id) {
      StandIn().world.Add_Player(id, std::string(NAME_STEMS[id % 8]) + "_" + std::to_string(id),
                                 id % 2);
    }
    for (int i = 0; i < VEHICLES; ++i) {
      vehicles_.push_back(simhost::Spawn_Vehicle(server_.Host(), i % 2, {i * 30.0f, 0, 500}));
    }
    for (int id = 1; id <= PLAYERS; ++id) {
      server_.Run_Until(SPAWN_SPREAD_SECONDS * id / PLAYERS);
      simhost::Spawn_Soldier(server_.Host(), id, Spawn_Point(id));
    }
    // Every detector past its first snapshot and first check.
    Play_Minute();
  }

  BenchServer& Server() { return server_; }

  // Sixty seconds of play, second by second; the detectors' timers come due
  // in between as the clock advances.
  void Play_Minute() {
    for (int second = 0; second < MINUTE_SECONDS; ++second) {
      ++clock_second_;
      for (int id = 1; id <= PLAYERS; ++id) {
        if (!Idle(id)) Play(id);
      }
      Activity(clock_second_);
      server_.Run_Until(static_cast<double>(clock_second_) + SPAWN_SPREAD_SECONDS);
    }
  }

 private:
  // An active player moves, turns and now and then scores.
  void Play(int id) {
    HostObject soldier = StandIn().world.Soldier_Of(id);
    if (soldier == nullptr) return;
    const float step = static_cast<float>((clock_second_ + id) % 3) * 3.0f;
    Vector3 at = Spawn_Point(id);
    at.x += step;
    at.z += static_cast<float>(clock_second_ % 7);
    StandIn().world.Set_Position(soldier, at);
    StandIn().world.Set_Facing(soldier, static_cast<float>((clock_second_ * 37 + id) % 360));
    if ((clock_second_ + id) % 5 == 0) {
      StandIn().world.Set_Score(id, StandIn().world.Player(id).score + 25.0f);
    }
  }

  // Chat, purchases, vehicles and a death with its respawn, spread over the
  // minute among the active players.
  void Activity(int second) {
    const int talker = 1 + (second * 7) % PLAYERS;
    if (!Idle(talker)) simhost::Chat(server_.Host(), talker, u"push the left flank");
    if (second % 5 == 0) {
      const int buyer = 1 + (second * 11) % PLAYERS;
      HostObject soldier = StandIn().world.Soldier_Of(buyer);
      if (!Idle(buyer) && soldier != nullptr) {
        simhost::Purchase(server_.Host(), simhost::PurchaseKind::CHARACTER, soldier);
      }
    }
    if (second % 10 == 3) {
      const int driver = 1 + (second * 13) % PLAYERS;
      HostObject soldier = StandIn().world.Soldier_Of(driver);
      HostObject vehicle = vehicles_[second % VEHICLES];
      if (!Idle(driver) && soldier != nullptr) {
        simhost::Enter_Vehicle(server_.Host(), soldier, vehicle);
        simhost::Exit_Vehicle(server_.Host(), soldier, vehicle);
      }
    }
    if (second % 30 == 17) {
      const int fallen = 1 + (second * 17) % PLAYERS;
      HostObject soldier = StandIn().world.Soldier_Of(fallen);
      if (!Idle(fallen) && soldier != nullptr) {
        simhost::Remove_From_Game(server_.Host(), soldier);
        simhost::Spawn_Soldier(server_.Host(), fallen, Spawn_Point(fallen));
      }
    }
  }

  BenchServer server_;
  std::vector<HostObject> vehicles_;
  int clock_second_ = 0;
};

void BM_Match_Minute_128_Players(benchmark::State& state) {
  Match match;
  if (!match.Server().Started()) return state.SkipWithError("the plug-in did not start");
  match.Server().Forget_Host_History();
  uint64_t pages = 0;
  const uint64_t lines_before = match.Server().Server_Log_Lines();
  const Tally before = Current_Tally();
  for (auto _ : state) {
    match.Play_Minute();
    state.PauseTiming();
    pages += StandIn().world.Console().Count();
    match.Server().Forget_Host_History();
    state.ResumeTiming();
  }
  const uint64_t reports = match.Server().Server_Log_Lines() - lines_before;
  Report_Per_Iteration(state, before);
  const auto per_minute = [](uint64_t count) {
    return benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
  };
  state.counters["reports"] = per_minute(reports);
  state.counters["pages"] = per_minute(pages);
  // Every report is one line in one opening of the log file, and one page.
  Expect_Count(state, "files opened", Current_Tally().opens - before.opens, reports);
  Expect_Count(state, "pages", pages, reports);
  Expect_Count(state, "leaks", match.Server().Finish().size(), 0);
}

}  // namespace

BENCHMARK(BM_Match_Minute_128_Players)->Unit(benchmark::kMillisecond);

}  // namespace bench
