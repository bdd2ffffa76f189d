#include "simhost/world/host_clock.h"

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
  pending_.emplace(Key{due, order},
                   Entry{true, PendingTimer{due, order, object, script, number}, {}});
}

void HostClock::Schedule(double seconds, Action action) {
  pending_.emplace(Key{Due_After(seconds), next_order_++}, Entry{false, {}, std::move(action)});
}

void HostClock::Cancel_Timers_Of(const void* script) {
  for (auto entry = pending_.begin(); entry != pending_.end();) {
    if (entry->second.is_timer && entry->second.timer.script == script) {
      entry = pending_.erase(entry);
    } else {
      ++entry;
    }
  }
}

void HostClock::Run_Until(double time) {
  // What runs may start and cancel timers: each entry leaves the queue first.
  while (!pending_.empty() && pending_.begin()->first.first <= time) {
    auto next = pending_.begin();
    now_ = next->first.first;
    Entry entry = std::move(next->second);
    pending_.erase(next);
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
  for (const auto& [key, entry] : pending_) {
    if (entry.is_timer) timers.push_back(entry.timer);
  }
  return timers;
}

}  // namespace simhost
