// The stand-in host's game clock: the timers scripts start, and events sent
// with a delay, come due on it. Nothing runs by itself: the test or the match
// simulator advances the clock, and whatever is due runs in time order (equal
// times in the order they were started).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/host_types.h"

namespace simhost {

// The host runs scripts' timers once per frame: a timer of zero or negative
// length comes due at the next frame, never at the instant it was started.
constexpr double HOST_FRAME_SECONDS = 1.0 / 30.0;

struct PendingTimer {
  double due;
  uint64_t order;
  HostObject object;
  void* script;
  int number;
};

class HostClock {
 public:
  using Timer_Handler = std::function<void(const PendingTimer&)>;
  using Action = std::function<void()>;

  // Time 0, nothing pending, no handler.
  void Reset();
  double Now() const { return now_; }

  // What runs a due timer (the attached scripts deliver it to the script's timer slot).
  void Set_Timer_Handler(Timer_Handler handler) { timer_handler_ = std::move(handler); }
  // The handler in place, for a caller that wraps it (the match simulator
  // reads the plug-in's output after every timer).
  const Timer_Handler& Handler() const { return timer_handler_; }

  void Start_Timer(HostObject object, void* script, float seconds, int number);
  // Runs an action of the host's own after a delay (a delayed custom event).
  void Schedule(double seconds, Action action);
  // Drops every timer of a script the host has destroyed.
  void Cancel_Timers_Of(const void* script);

  // Runs everything due up to and including `time`, then stands at `time`.
  void Run_Until(double time);
  void Advance(double seconds) { Run_Until(now_ + seconds); }

  std::vector<PendingTimer> Pending_Timers() const;

 private:
  struct Entry {
    double due;
    uint64_t order;
    bool is_timer;
    PendingTimer timer;
    Action action;
  };
  // The queue's order, as a binary heap keeps it: the next due on top, equal
  // due times in the order they were started.
  static bool Due_Later(const Entry& a, const Entry& b) {
    return a.due > b.due || (a.due == b.due && a.order > b.order);
  }
  double Due_After(double seconds) const;
  void Push(Entry entry);

  double now_ = 0.0;
  uint64_t next_order_ = 0;
  std::vector<Entry> pending_;  // a heap by Due_Later
  Timer_Handler timer_handler_;
};

}  // namespace simhost
