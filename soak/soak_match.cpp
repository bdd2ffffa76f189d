/*
 * Plays a scheduled match against the plug-in one second at a time. The constructor starts the
 * server and sets up buildings and vehicles; Play_Second then lets due players join, runs the host
 * clock and has the players act as the schedule says. All of it works on the shared state behind
 * StandIn(), whose heap, console and call log also supply the figures. Seconds must be passed in
 * rising order, and Finish closes the match.
 */
#include "soak/soak_match.h"

#include <filesystem>
#include <fstream>

#include "bench/bench_settings.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/process/extension_library.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"
#include "simhost/world/game_world_layout.h"
#include "simhost/world/host_clock.h"
#include "soak/soak_schedule.h"

namespace soak {

namespace {

using simhost::StandIn;

const char* const NAME_STEMS[] = {"Kestrel", "Orrin",  "Tamsin", "Brannock",
                                  "Ysolde",  "Corvin", "Maelis", "Dorran"};

simhost::ScratchServerOptions Server_Options() {
  simhost::ScratchServerOptions options;
  options.folder.name = "bench_soak";
  options.files.settings = bench::Paging_Settings(WAIT_SECONDS);
  return options;
}

// Five buildings per team, apart from where the players stand.
struct BuildingPlace {
  int kind;
  Vector3 position;
};
constexpr BuildingPlace BASE_LAYOUT[] = {
    {3, {0, 0, -300}},  {0, {60, 0, -300}},  {1, {0, 0, -360}},
    {9, {60, 0, -360}}, {2, {120, 0, -300}},
};

std::u16string Name_Of(int player_id) {
  // ID 13 takes stem 13 % 8 = 5 and becomes "Corvin_13"; the ID keeps names apart when stems
  // repeat.
  const std::string name = std::string(NAME_STEMS[player_id % 8]) + "_" + std::to_string(player_id);
  return std::u16string(name.begin(), name.end());
}

simhost::PurchaseKind Purchase_At(int64_t second) {
  static const simhost::PurchaseKind kinds[] = {simhost::PurchaseKind::VEHICLE,
                                                simhost::PurchaseKind::CHARACTER,
                                                simhost::PurchaseKind::POWERUP};
  // The kind goes round with the second: second 7 gives 7 % 3 = 1, a CHARACTER.
  return kinds[second % 3];
}

}  // namespace

// players_ gets one slot more than there are players, so that IDs, which start at 1, index it
// directly.
SoakMatch::SoakMatch(bool call_log) : server_(Server_Options()), players_(PLAYERS + 1) {
  started_ = server_.Loaded() && server_.Start();
  // With the call log on, the stand-in keeps a count per host operation, as
  // stillmark-host's matches do; off, not even that, as in the benchmarks.
  StandIn().call_log.Set_Recording(false);
  StandIn().call_log.Set_Counting(call_log);
  if (!started_) return;
  for (int team = 0; team < 2; ++team) {
    for (const BuildingPlace& place : BASE_LAYOUT) {
      Vector3 position = place.position;
      // Both teams share one layout, the second team's shifted along x: its building of kind 0
      // stands at x 2060.
      position.x += team * 2000.0f;
      StandIn().world.Add_Building(team, place.kind, position);
    }
  }
  for (int i = 0; i < VEHICLES; ++i) {
    vehicles_.push_back(simhost::Spawn_Vehicle(server_.Host(), i % 2, {i * 50.0f, 0, 800}));
  }
}

SoakMatch::~SoakMatch() {
  // A match given up early, as when main fails at some hour, is still finished here; the text
  // Finish returns is dropped.
  if (!finished_) Finish();
}

// Serves a first join, a return and a respawn alike. Only a player out of the game is added again,
// with the score carried over; the soldier is new each time.
void SoakMatch::Join(int player_id, int64_t second) {
  Player& player = players_[player_id];
  if (!player.in_game) {
    server_.Add_Player(player_id, Name_Of(player_id), Team_Of(player_id));
    StandIn().world.Set_Score(player_id, player.score);
    player.in_game = true;
  }
  player.soldier =
      server_.Spawn(player_id, Position_At(player_id, second), Facing_At(player_id, second));
}

// The soldier leaves the game, out of the vehicle first.
void SoakMatch::Take_Out(int player_id) {
  Player& player = players_[player_id];
  // Dying and leaving in the same second calls this twice; the second call finds no soldier and
  // counts nothing.
  if (player.soldier == nullptr) return;
  if (player.driving) {
    simhost::Exit_Vehicle(server_.Host(), player.soldier, vehicles_[Vehicle_Of(player_id)]);
    player.driving = false;
  }
  simhost::Remove_From_Game(server_.Host(), player.soldier);
  player.soldier = nullptr;
  ++soldiers_removed_;
}

void SoakMatch::Act(int player_id, int64_t second) {
  Player& player = players_[player_id];
  if (Respawns_At(player_id, second) || Rejoins_At(player_id, second)) Join(player_id, second);
  // Idle players join but do nothing more, so their deaths and departures are not even looked up.
  // A player without a soldier stops here too.
  if (player.soldier == nullptr || Is_Idle(player_id)) return;

  simhost::GameWorld& world = StandIn().world;
  const Vector3 position = Position_At(player_id, second);
  world.Set_Position(player.soldier, position);
  world.Set_Facing(player.soldier, Facing_At(player_id, second));
  player.score += 2.0f;
  world.Set_Score(player_id, player.score);
  if (player.driving) world.Set_Position(vehicles_[Vehicle_Of(player_id)], position);

  if (Chats_At(player_id, second)) simhost::Chat(server_.Host(), player_id, u"push the left flank");
  if (Buys_At(player_id, second)) {
    simhost::Purchase(server_.Host(), Purchase_At(second), player.soldier);
  }
  // The driving flag decides along with the schedule: a death clears it, so a later get-out for
  // that player is passed over.
  if (Gets_In_At(player_id, second) && !player.driving) {
    simhost::Enter_Vehicle(server_.Host(), player.soldier, vehicles_[Vehicle_Of(player_id)]);
    player.driving = true;
  } else if (Gets_Out_At(player_id, second) && player.driving) {
    simhost::Exit_Vehicle(server_.Host(), player.soldier, vehicles_[Vehicle_Of(player_id)]);
    player.driving = false;
  }
  // Death and departure come last, so the second's other actions still have a live soldier to work
  // on.
  if (Dies_At(player_id, second)) Take_Out(player_id);
  if (Leaves_At(player_id, second)) {
    Take_Out(player_id);
    world.Remove_Player(player_id);
    player.in_game = false;
    ++players_departed_;
  }
}

void SoakMatch::Play_Second(int64_t second) {
  simhost::HostClock& clock = StandIn().clock;
  // The loop stops at the first player not yet due, so join times must not fall as IDs rise. A
  // join at 2.5 is played within second 3: the clock runs to 2.5, the player joins, then it runs
  // on to 3.
  for (; next_joiner_ <= PLAYERS && Join_Time(next_joiner_) <= static_cast<double>(second);
       ++next_joiner_) {
    clock.Run_Until(Join_Time(next_joiner_));
    Join(next_joiner_, 0);
  }
  clock.Run_Until(static_cast<double>(second));
  for (int id = 1; id <= PLAYERS; ++id) Act(id, second);
  simhost::HostConsole& console = StandIn().world.Console();
  // The count has to be taken before the reset empties the console.
  pages_ += console.Count();
  console.Reset();
}

size_t SoakMatch::Live_Plugin_Blocks() const { return StandIn().heap.Live_Count(); }

uint64_t SoakMatch::Report_Lines() const {
  uint64_t lines = 0;
  for (const std::filesystem::path& file : simhost::Log_Files(server_.Path(), "tarlog")) {
    std::ifstream in(file, std::ios::binary);
    char buffer[1 << 16];
    // The last read usually falls short and fails the stream, but gcount still gives its bytes: a
    // file of 70000 bytes is counted as 65536 and then 4464. A last line without a newline is not
    // counted.
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
      for (std::streamsize i = 0; i < in.gcount(); ++i) lines += buffer[i] == '\n' ? 1 : 0;
    }
  }
  return lines;
}

size_t SoakMatch::Logged_Calls() const { return StandIn().call_log.Calls().size(); }

// Worked out from the counters and block sizes, not measured. A player who leaves with a soldier
// adds to both terms.
uint64_t SoakMatch::Kept_Record_Bytes() const {
  using namespace simhost::world_offsets;
  constexpr uint64_t SOLDIER = OBJECT_BLOCK_SIZE + SOLDIER_VIEW_SIZE;
  constexpr uint64_t PLAYER = RECORD_SIZE + PLAYER_DATA_SIZE + REFERENCE_SIZE;
  return soldiers_removed_ * SOLDIER + players_departed_ * PLAYER;
}

std::string SoakMatch::Finish() {
  // Set before anything can return, so the destructor does not finish the match a second time.
  finished_ = true;
  if (!server_.Error().empty()) return server_.Error() + "\n";
  const std::vector<simhost::CleanHostFinding> findings = server_.Finish();
  simhost::HostConsole& console = StandIn().world.Console();
  // Adds the pages that came after the last Play_Second, the unload's included, so the full total
  // is there only after this call.
  pages_ += console.Count();
  console.Reset();
  const std::string problems = simhost::Lines_Of(findings);
  StandIn().call_log.Set_Recording(true);
  StandIn().call_log.Set_Counting(false);
  return problems;
}

}  // namespace soak
