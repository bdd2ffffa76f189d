/*
 * Keeps timers and delayed actions in one binary heap and runs them only when a caller moves the
 * clock. Each entry gets its due time and a rising order number as it is queued, and the order
 * number settles ties. Due timers go to the installed handler, while actions are called directly.
 */
#include "simhost/world/host_clock.h"

#include <algorithm>

namespace simhost {

void HostClock::Reset() {
  now_ = 0.0;
  next_order_ = 0;
  pending_.clear();
  timer_handler_ = nullptr;
}

// Zero or negative delays become one frame, so an entry that restarts itself with no delay still
// moves time on and Run_Until can end.
double HostClock::Due_After(double seconds) const {
  return now_ + (seconds > 0.0 ? seconds : HOST_FRAME_SECONDS);
}

void HostClock::Push(Entry entry) {
  pending_.push_back(std::move(entry));
  std::push_heap(pending_.begin(), pending_.end(), &Due_Later);
}

void HostClock::Start_Timer(HostObject object, void* script, float seconds, int number) {
  const double due = Due_After(seconds);
  const uint64_t order = next_order_++;
  Push(Entry{due, order, true, PendingTimer{due, order, object, script, number}, {}});
}

void HostClock::Schedule(double seconds, Action action) {
  Push(Entry{Due_After(seconds), next_order_++, false, {}, std::move(action)});
}

void HostClock::Cancel_Timers_Of(const void* script) {
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [script](const Entry& entry) {
                                  return entry.is_timer && entry.timer.script == script;
                                }),
                 pending_.end());
  // Erasing from the middle breaks the heap order, so it is rebuilt before the next pop.
  std::make_heap(pending_.begin(), pending_.end(), &Due_Later);
}

void HostClock::Run_Until(double time) {
  // What runs may start and cancel timers: each entry leaves the queue first.
  while (!pending_.empty() && pending_.front().due <= time) {
    std::pop_heap(pending_.begin(), pending_.end(), &Due_Later);
    Entry entry = std::move(pending_.back());
    pending_.pop_back();
    // Delays started by the running entry count from its own due time: a 1-second timer that
    // restarts itself runs at 1, 2 and 3 within Run_Until(3).
    now_ = entry.due;
    if (entry.is_timer) {
      if (timer_handler_) timer_handler_(entry.timer);
    } else if (entry.action) {
      entry.action();
    }
  }
  // A time already past leaves the clock where it stands.
  if (time > now_) now_ = time;
}

std::vector<PendingTimer> HostClock::Pending_Timers() const {
  std::vector<PendingTimer> timers;
  for (const Entry& entry : pending_) {
    if (entry.is_timer) timers.push_back(entry.timer);
  }
  std::sort(timers.begin(), timers.end(), [](const PendingTimer& a, const PendingTimer& b) {
    return a.due < b.due || (a.due == b.due && a.order < b.order);
  });
  return timers;
}

}  // namespace simhost
