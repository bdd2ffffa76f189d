#include "simhost/world/host_clock.h"

#include <algorithm>

namespace simhost {

void HostClock::Reset() {
  now_ = 0.0;
  next_order_ = 0;
  pending_.clear();
  timer_handler_ = nullptr;
}

double HostClock::Due_After(double seconds) const {
  return now_ + (seconds > 0.0 ? seconds : HOST_FRAME_SECONDS);
}

void HostClock::Start_Timer(HostObject object, void* script, float seconds, int number) {
  const double due = Due_After(seconds);
  const uint64_t order = next_order_++;
  pending_.push_back(Entry{due, order, true, PendingTimer{due, order, object, script, number}, {}});
}

void HostClock::Schedule(double seconds, Action action) {
  pending_.push_back(Entry{Due_After(seconds), next_order_++, false, {}, std::move(action)});
}

void HostClock::Cancel_Timers_Of(const void* script) {
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [script](const Entry& entry) {
                                  return entry.is_timer && entry.timer.script == script;
                                }),
                 pending_.end());
}

void HostClock::Run_Until(double time) {
  for (;;) {
    auto next =
        std::min_element(pending_.begin(), pending_.end(), [](const Entry& a, const Entry& b) {
          return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
    if (next == pending_.end() || next->due > time) break;
    Entry entry = std::move(*next);
    pending_.erase(next);
    now_ = entry.due;
    if (entry.is_timer) {
      if (timer_handler_) timer_handler_(entry.timer);
    } else if (entry.action) {
      entry.action();
    }
  }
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
