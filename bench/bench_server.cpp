#include "bench/bench_server.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/bench_settings.h"
#include "bench/open_counter.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"
#include "simhost/world/host_clock.h"

namespace bench {

namespace {

using simhost::StandIn;

// Where each team's base buildings stand; kinds 3, 0, 1, 9 and 2.
struct BuildingPlace {
  int kind;
  Vector3 position;
};
constexpr BuildingPlace BASE_LAYOUT[] = {
    {3, {0, 0, 0}}, {0, {60, 0, 0}}, {1, {0, 0, 60}}, {9, {60, 0, 60}}, {2, {120, 0, 0}},
};
constexpr float TEAM_ONE_OFFSET = 1000.0f;

std::string Read_File(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

std::string Bench_Settings() { return Paging_Settings(WAIT_SECONDS); }

Tally Current_Tally() {
  const simhost::CheckingHeap& heap = simhost::StandIn().heap;
  return Tally{heap.Allocations(), heap.Releases(), File_Opens()};
}

namespace {

simhost::ScratchServerOptions Server_Options(const std::string& name, const std::string& settings) {
  simhost::ScratchServerOptions options;
  options.folder.name = "bench_" + name;
  options.files.settings = settings;
  return options;
}

}  // namespace

BenchServer::BenchServer(const std::string& name, const std::string& settings)
    : server_(Server_Options(name, settings)) {
  // Start is tried only once loading has succeeded; a failure of either leaves started_ false,
  // which callers test before using the server.
  started_ = server_.Loaded() && server_.Start();
  // With recording off, the host calls of a long measured loop do not pile up in the call log.
  simhost::StandIn().call_log.Set_Recording(false);
}

BenchServer::~BenchServer() {
  if (!finished_) Finish();
}

HostObject BenchServer::Join(int id, const std::string& name, int team, Vector3 position) {
  return server_.Join(id, name, team, position);
}

void BenchServer::Join_Without_Soldier(int id, const std::string& name, int team) {
  server_.Add_Player(id, name, team);
}

void BenchServer::Build_Bases() {
  for (int team = 0; team < 2; ++team) {
    for (const BuildingPlace& place : BASE_LAYOUT) {
      Vector3 position = place.position;
      // Team 0 keeps the layout's own places and team 1 stands 1000 further along x: kind 2 at x
      // 120 becomes 1120.
      position.x += team * TEAM_ONE_OFFSET;
      StandIn().world.Add_Building(team, place.kind, position);
    }
  }
}

void BenchServer::Run_Until(double time) { simhost::StandIn().clock.Run_Until(time); }

double BenchServer::Now() const { return simhost::StandIn().clock.Now(); }

std::string BenchServer::Server_Log_Name() const {
  const std::vector<std::filesystem::path> files = simhost::Log_Files(server_.Path(), "tarlog");
  return files.empty() ? "" : files.front().filename().string();
}

uint64_t BenchServer::Server_Log_Lines() const {
  const std::string name = Server_Log_Name();
  if (name.empty()) return 0;
  uint64_t lines = 0;
  for (char c : Read_File(name)) lines += c == '\n' ? 1 : 0;
  return lines;
}

std::string BenchServer::Last_Server_Log_Line() const {
  const std::string content = Read_File(Server_Log_Name());
  if (content.empty()) return "";
  const size_t end = content.size() - 1;
  // The search starts one before the final newline, which would otherwise be the one found: in
  // "ab\ncd\n" end is 5, the search from 4 finds 2, and the result is "cd\n" with its newline
  // kept.
  const size_t start = content.rfind('\n', end - 1);
  return content.substr(start == std::string::npos ? 0 : start + 1);
}

void BenchServer::Forget_Host_History() {
  simhost::StandIn().call_log.Clear();
  StandIn().world.Console().Reset();
}

std::string BenchServer::Finish() {
  // Set before either return, so that the destructor does not finish a second time.
  finished_ = true;
  if (!server_.Error().empty()) return server_.Error() + "\n";
  const std::vector<simhost::CleanHostFinding> findings = server_.Finish();
  simhost::StandIn().call_log.Set_Recording(true);
  return simhost::Lines_Of(findings);
}

void Report_Per_Iteration(benchmark::State& state, const Tally& before) {
  const Tally after = Current_Tally();
  const auto per_iteration = [](uint64_t count) {
    // The runner divides by the iterations: 500 blocks over 250 iterations show as 2.
    return benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
  };
  state.counters["allocs"] = per_iteration(after.allocations - before.allocations);
  state.counters["frees"] = per_iteration(after.releases - before.releases);
  state.counters["opens"] = per_iteration(after.opens - before.opens);
}

void Expect_Count(benchmark::State& state, const char* what, uint64_t value, uint64_t expected) {
  if (value == expected) return;
  state.SkipWithError(
      (std::string(what) + ": " + std::to_string(value) + ", expected " + std::to_string(expected))
          .c_str());
}

}  // namespace bench
