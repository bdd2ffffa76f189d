// A started host with the idle detector at work: the stand-in's scratch server
// (a scratch working directory with stillmark.ini and data/, the host started
// in it, the clean-host check at the end), the watched player's soldier and a second
// player, the host clock run to the detector's snapshot and checks, and what
// the detector wrote: server-log lines without their stamps, and console
// commands, each with the number of log lines written before it (a spy in
// front of the host's console input, so that the order of line and page shows).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "idle/report_text.h"
#include "simhost/contract/bound_functions.h"
#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/process/host_image.h"
#include "simhost/scratch_server.h"
#include "simhost/scripts/attached_scripts.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"
#include "simhost/world/host_clock.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace detector_fixture {

using simhost::StandIn;

// The settings file the test runs with. The defaults keep the building rule
// off, so that a check looks up no building unless a test asks for it.
struct DetectorIni {
  int wait_time = 10;
  int score_threshold = 5;
  bool page = false;
  bool dead_pp = false;
  bool dead_ref = false;
  std::string page_text = "wake up";
  bool page_text_written = true;  // false: the file has no page text
  // More lines of [General] as they stand, e.g. "page_after=2\n", for the
  // keys beyond these six; and what follows [General] (map sections).
  std::string more;
  std::string after_general;

  std::string Text() const {
    auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    return "[General]\nwait_time=" + std::to_string(wait_time) +
           "\nscore_threshold=" + std::to_string(score_threshold) +
           "\npm_afk_marked_player=" + flag(page) + "\nno_pointscheck_dead_pp=" + flag(dead_pp) +
           "\nno_pointscheck_dead_ref=" + flag(dead_ref) +
           (page_text_written ? "\npm_marked_player_string=" + page_text : std::string()) + "\n" +
           more + after_general;
  }
};

// The line the operator's action adds to the server log.
inline std::string Action_Line(const std::string& player, int id, int reports,
                               const std::string& command) {
  return "Stillmark ran the action for " + player + " (player " + std::to_string(id) + ") after " +
         std::to_string(reports) + (reports == 1 ? " report" : " reports") +
         " in a row: " + command;
}
constexpr const char* ACTION_LINE_START = "Stillmark ran the action for ";

constexpr int WATCHED_ID = 1;
constexpr int SECOND_ID = 2;
// Where the watched soldier stands, away from the origin on every axis.
inline constexpr Vector3 HOME{100.0f, 20.0f, -60.0f};
constexpr float HOME_FACING = 90.0f;

struct ConsoleEntry {
  std::string command;
  size_t log_lines_before;
};

inline std::string Server_Log_Name() { return "tarlog_" + log_file_fixture::Today_Text() + ".txt"; }

inline std::vector<ConsoleEntry>& Spied_Commands() {
  static std::vector<ConsoleEntry> commands;
  return commands;
}

// Stands in front of the host's console input: notes how many lines the
// server log holds at this moment, then runs the command as the host does.
inline int HOST_CDECL Console_Spy(const char* command) {
  const std::string log = scratch_fixture::Read_Binary(Server_Log_Name());
  size_t lines = 0;
  for (size_t at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 1)) ++lines;
  Spied_Commands().push_back({command, lines});
  return simhost::bound::Host_Console_Input(command);
}

// Points the console-input address of the laid-out build at the spy (the image
// is laid out anew by the next host).
inline bool Install_Console_Spy() {
  return simhost::Redirect_Binding(simhost::Binding::Host_Console_Input,
                                   reinterpret_cast<const void*>(&Console_Spy));
}

class DetectorFixture {
 public:
  // `fail_allocation`: the n-th host allocation of the start-up yields no block.
  void Start_Host(const DetectorIni& settings = {}, uint64_t fail_allocation = 0) {
    ini = settings;
    soldier = nullptr;
    spawn_time = 0.0;
    lines_seen = 0;
    simhost::ScratchServerOptions options;
    options.folder = scratch_fixture::Test_Folder();
    options.files.settings = ini.Text();
    options.host.image = layout;
    server = std::make_unique<simhost::ScratchServer>(options);
    ASSERT_EQ(server->Error(), "");
    host = &server->Host();
    ASSERT_TRUE(server->Loaded());
    if (game_log) {
      host->Records().Set_Log_Flags(1, 0);
      host->Records().Set_Log_Prefix("game");
    }
    StandIn().heap.Fail_Allocation(fail_allocation);
    ASSERT_EQ(server->Start(), true);
    StandIn().heap.Fail_Allocation(0);
    Spied_Commands().clear();
    // A console with other code at its address has no function to spy on.
    if (!layout.Foreign(simhost::Binding::Host_Console_Input)) {
      ASSERT_TRUE(Install_Console_Spy());
    }
  }

  // Unloads and checks that the detector left nothing behind and did nothing
  // it had no business doing; every line it wrote is a whole report, or the
  // line of the operator's action.
  void Finish_Host() {
    if (host == nullptr) return;
    for (const std::string& line : Lines()) {
      if (line.rfind(ACTION_LINE_START, 0) == 0) {
        EXPECT_NE(line.find(" in a row: "), std::string::npos) << line;
        continue;
      }
      EXPECT_EQ(line.rfind("[AFK] ", 0), 0u) << line;
      EXPECT_GE(line.size(), 16u);
      if (line.size() < IDLE_REPORT_BYTES - 1) {
        EXPECT_EQ(line.substr(line.size() - 16), " hasn't changed.") << line;
      }
    }
    // In the scratch directory still, so that a settings copy left in its
    // data folder shows.
    clean_host_fixture::Finish_And_Expect_Clean(*server);
    host = nullptr;
    server.reset();
  }

  // The watched player (team 0 unless asked) and their soldier, spawned now.
  HostObject Spawn_Watched(const std::string& name = "Kestrel", int team = 0,
                           Vector3 position = HOME, float facing = HOME_FACING) {
    StandIn().world.Add_Player(WATCHED_ID, name, team);
    spawn_time = StandIn().clock.Now();
    soldier = server->Spawn(WATCHED_ID, position, facing);
    return soldier;
  }
  // A player-controlled soldier of the team without player data (so its
  // player ID is -1 and no record is found), spawned now; with two players
  // in the game, neither of them its own.
  HostObject Spawn_Without_Player(int team = 0) {
    Add_Second_Player();
    StandIn().world.Add_Player(3, "Tamsin", 0);
    soldier = StandIn().world.Add_Bot_Soldier(team, HOME, HOME_FACING);
    StandIn().world.Set_Player_Controlled(soldier, true);
    simhost::Announce_Object(*host, soldier);
    spawn_time = StandIn().clock.Now();
    return soldier;
  }
  // A second player in the game, without a soldier of their own.
  void Add_Second_Player() { StandIn().world.Add_Player(SECOND_ID, "Orrin", 1); }
  // Both of the above: the usual game of two.
  HostObject Spawn_Pair() {
    Add_Second_Player();
    return Spawn_Watched();
  }

  double Snapshot_Time() const { return spawn_time + 3.0; }
  // The k-th check after the first snapshot, while two players are in the game.
  double Check_Time(int k) const {
    return Snapshot_Time() + k * static_cast<double>(ini.wait_time);
  }
  void Run_To_Snapshot() { StandIn().clock.Run_Until(Snapshot_Time()); }
  // Runs the clock to the k-th check and gives the lines written on the way.
  std::vector<std::string> Run_To_Check(int k) {
    StandIn().clock.Run_Until(Check_Time(k));
    return New_Lines();
  }
  // Runs to a time between the last check and the next one.
  void Run_Into_Interval(int k) { StandIn().clock.Run_Until(Check_Time(k) - 0.5); }

  // Every server-log line so far, without its stamp.
  std::vector<std::string> Lines() const {
    return log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(Server_Log_Name()));
  }
  // The lines since the last call.
  std::vector<std::string> New_Lines() {
    std::vector<std::string> all = Lines();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(lines_seen),
                                   all.end());
    lines_seen = all.size();
    return fresh;
  }
  static const std::vector<ConsoleEntry>& Console() { return Spied_Commands(); }
  // The commands the host console ran, in order.
  static std::vector<std::string> Console_Commands() {
    std::vector<std::string> commands;
    for (const ConsoleEntry& entry : Spied_Commands()) commands.push_back(entry.command);
    return commands;
  }
  // The game log's lines without their stamps (with game_log set before Start_Host).
  static std::vector<std::string> Game_Log() {
    return log_file_fixture::Log_Lines(
        scratch_fixture::Read_Binary("game_" + log_file_fixture::Today_Text() + ".txt"));
  }

  // The watched soldier's changes between checks.
  void Move(Vector3 by) {
    const Vector3 at = StandIn().world.Object(soldier).position;
    StandIn().world.Set_Position(soldier, {at.x + by.x, at.y + by.y, at.z + by.z});
  }
  void Turn_To(float facing) { StandIn().world.Set_Facing(soldier, facing); }
  void Score(float score) { StandIn().world.Set_Score(WATCHED_ID, score); }
  void Fire(int shots) {
    StandIn().world.Set_Shots(WATCHED_ID, StandIn().world.Player(WATCHED_ID).Shots() + shots);
  }
  void Chat() { simhost::Chat(*host, WATCHED_ID, u"on my way"); }

  // The detector the host holds on the watched soldier.
  void* Detector() const { return StandIn().world.Scripts_On(soldier).at(0); }

  DetectorIni ini;
  // Start_Host sets the host's write_general_log flag and the prefix "game".
  bool game_log = false;
  // The host image Start_Host lays out: build 0 with every signature, unless
  // a test puts other code at some placeholders.
  simhost::HostImageLayout layout = simhost::Layout_For_Build(0);
  std::unique_ptr<simhost::ScratchServer> server;
  simhost::Host* host = nullptr;  // the server's
  HostObject soldier = nullptr;
  double spawn_time = 0.0;
  size_t lines_seen = 0;
};

class DetectorTest : public testing::Test, public DetectorFixture {
 protected:
  void TearDown() override { Finish_Host(); }
};

template <typename Case>
class DetectorCaseTest : public testing::TestWithParam<Case>, public DetectorFixture {
 protected:
  void TearDown() override { Finish_Host(); }
};

// "[AFK] <name>'s<pieces> hasn't changed."
inline std::string Report(const std::string& name, const std::string& pieces) {
  return "[AFK] " + name + "'s" + pieces + " hasn't changed.";
}

// The counts a report shows; a negative count leaves its piece out.
struct Counts {
  int position = -1;
  int score = -1;
  int facing = -1;
  int shots = -1;
  std::string score_text = "0";
  std::string near = "";
};

inline std::string Report(const std::string& name, const Counts& counts) {
  std::string pieces;
  if (counts.position >= 0) {
    pieces += " position(count: " + std::to_string(counts.position) + counts.near + ")";
  }
  if (counts.score >= 0) {
    pieces += " score(" + counts.score_text + ", count: " + std::to_string(counts.score) + ")";
  }
  if (counts.facing >= 0) pieces += " facing(count: " + std::to_string(counts.facing) + ")";
  if (counts.shots >= 0) {
    pieces += " shots fired with infantry(count: " + std::to_string(counts.shots) + ")";
  }
  return Report(name, pieces);
}

// A report of the watched player in which all four are unchanged k times.
inline std::string Idle_Report(int k, const std::string& name = "Kestrel") {
  return Report(name, Counts{k, k, k, k});
}

// A parametrised case prints as its label (files bring this in with
// `using detector_fixture::operator<<;` in their own namespace).
template <typename Case>
auto operator<<(std::ostream& out, const Case& c) -> decltype(c.label, out) {
  return out << c.label;
}

// The name of a parametrised case, from its label.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    std::string name = info.param.label;
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
  }
};

}  // namespace detector_fixture
