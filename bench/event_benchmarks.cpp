// A custom event reaching a soldier's detector, a chat message (the chat
// export sending that event), and the creation of a soldier with the detector
// attached by the object-create hook.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_server.h"
#include "simhost/scripts/attached_scripts.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"

namespace bench {

namespace {

using simhost::StandIn;

// The chat event code the detector listens for.
constexpr int CHAT_EVENT = 3444;

// Soldiers announced between two clean-ups of the creation benchmark.
constexpr size_t SOLDIER_BATCH = 256;

void BM_Custom_Event(benchmark::State& state) {
  BenchServer server("custom_event");
  if (!server.Started()) return state.SkipWithError("the plug-in did not start");
  HostObject kestrel = server.Join(1, "Kestrel", 0, {10, 0, 10});
  server.Join(2, "Orrin", 1, {20, 0, 20});
  simhost::AttachedScripts& scripts = simhost::StandIn().attached_scripts;
  const Tally before = Current_Tally();
  for (auto _ : state) scripts.Deliver_Custom(kestrel, CHAT_EVENT, 0, kestrel);
  const Tally after = Current_Tally();
  Report_Per_Iteration(state, before);
  Expect_Count(state, "host allocations", after.allocations - before.allocations, 0);
  Expect_Count(state, "files opened", after.opens - before.opens, 0);
  Expect_Count(state, "leaks", server.Finish().size(), 0);
}

void BM_Chat_Message(benchmark::State& state) {
  BenchServer server("chat_message");
  if (!server.Started()) return state.SkipWithError("the plug-in did not start");
  server.Join(1, "Kestrel", 0, {10, 0, 10});
  server.Join(2, "Orrin", 1, {20, 0, 20});
  const std::u16string message = u"holding the north bridge";
  const Tally before = Current_Tally();
  for (auto _ : state) simhost::Chat(server.Host(), 1, message);
  const Tally after = Current_Tally();
  Report_Per_Iteration(state, before);
  Expect_Count(state, "host allocations", after.allocations - before.allocations, 0);
  Expect_Count(state, "leaks", server.Finish().size(), 0);
}

// The host announces a new soldier; the hook attaches the detector: the
// script is created by name, handed its parameters, attached, and started
// (On_Created and its first timer). The soldiers are laid out beforehand, and
// every batch has its detectors detached again, untimed, so that the world
// stays the same size.
void BM_Object_Creation_With_Attachment(benchmark::State& state) {
  BenchServer server("object_creation");
  if (!server.Started()) return state.SkipWithError("the plug-in did not start");
  server.Join(2, "Orrin", 1, {20, 0, 20});
  server.Join_Without_Soldier(1, "Kestrel", 0);
  std::vector<HostObject> soldiers;
  for (size_t i = 0; i < SOLDIER_BATCH; ++i) {
    soldiers.push_back(StandIn().world.Add_Soldier(1, {static_cast<float>(i), 0, 0}));
  }
  simhost::AttachedScripts& scripts = simhost::StandIn().attached_scripts;
  uint64_t allocations = 0;
  uint64_t created = 0;
  size_t next = 0;
  Tally start = Current_Tally();
  for (auto _ : state) {
    simhost::Announce_Object(server.Host(), soldiers[next]);
    if (++next == SOLDIER_BATCH) {
      state.PauseTiming();
      allocations += Current_Tally().allocations - start.allocations;
      for (HostObject soldier : soldiers) {
        created += StandIn().world.Scripts_On(soldier).size();
        const std::vector<void*> on_soldier = StandIn().world.Scripts_On(soldier);
        for (void* script : on_soldier) scripts.Caller().Detach_From(script, soldier);
      }
      next = 0;
      start = Current_Tally();
      state.ResumeTiming();
    }
  }
  allocations += Current_Tally().allocations - start.allocations;
  for (size_t i = 0; i < next; ++i) created += StandIn().world.Scripts_On(soldiers[i]).size();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  Expect_Count(state, "detectors attached", created, state.iterations());
  Expect_Count(state, "leaks", server.Finish().size(), 0);
}

}  // namespace

BENCHMARK(BM_Custom_Event);
BENCHMARK(BM_Chat_Message);
BENCHMARK(BM_Object_Creation_With_Attachment);

}  // namespace bench
