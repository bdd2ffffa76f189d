// The long match itself: one server (the stand-in's scratch server: a scratch
// working directory with its stillmark.ini and data folder, the real plug-in
// started in it), the two teams' bases and vehicles, and the players of the
// schedule, played second by second on the host clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/host_types.h"
#include "simhost/scratch_server.h"

namespace soak {

class SoakMatch {
 public:
  // Starts the server; `call_log` false turns the stand-in's call log off,
  // as the benchmarks do (it then keeps only the unexpected calls).
  explicit SoakMatch(bool call_log);
  ~SoakMatch();
  SoakMatch(const SoakMatch&) = delete;
  SoakMatch& operator=(const SoakMatch&) = delete;

  bool Started() const { return started_; }

  // Plays on to the end of `second`: first the players who join before it,
  // then the detectors' timers due by then, then what the players do in it.
  void Play_Second(int64_t second);

  // The plug-in's live blocks in the host heap (its detectors and vehicle
  // scripts, its settings and its hook record).
  size_t Live_Plugin_Blocks() const;
  // The lines in the server log files so far.
  uint64_t Report_Lines() const;
  // The pages the plug-in handed to the console so far. The console's
  // history is read and emptied every second, as an operator's scrolls.
  uint64_t Pages() const { return pages_; }
  // The calls the stand-in's call log holds now.
  size_t Logged_Calls() const;
  // The soldiers and players taken out of the game so far, and the bytes of
  // their host records: the stand-in keeps them until it resets, so that a
  // handle the plug-in still holds reads as gone instead of faulting.
  uint64_t Soldiers_Removed() const { return soldiers_removed_; }
  uint64_t Players_Departed() const { return players_departed_; }
  uint64_t Kept_Record_Bytes() const;

  // Unloads the plug-in; the empty text when the host is clean, else what
  // the plug-in left behind.
  std::string Finish();

 private:
  struct Player {
    HostObject soldier = nullptr;
    bool in_game = false;
    bool driving = false;
    float score = 0.0f;
  };

  void Join(int player_id, int64_t second);
  void Act(int player_id, int64_t second);
  void Take_Out(int player_id);

  simhost::ScratchServer server_;
  bool started_ = false;
  bool finished_ = false;
  int next_joiner_ = 1;
  std::vector<Player> players_;  // by player ID
  std::vector<HostObject> vehicles_;
  uint64_t pages_ = 0;
  uint64_t soldiers_removed_ = 0;
  uint64_t players_departed_ = 0;
};

}  // namespace soak
