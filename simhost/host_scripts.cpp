/*
 * Keeps the plug-in's scripts attached to world objects and passes timers and custom events on to
 * them. Bind creates the ScriptHost that carries the calls; without one, Attach and Deliver_Custom
 * do nothing. A script must still be held when a timer or event comes in, so Forget is enough to
 * cut it off.
 */
#include "simhost/host_scripts.h"

#include <vector>

#include "simhost/call_log.h"
#include "simhost/game_world.h"
#include "simhost/host_clock.h"

namespace simhost {

HostScripts& HostScripts::Instance() {
  static HostScripts scripts;
  return scripts;
}

void HostScripts::Bind(const PluginModule& plugin) {
  scripts_ = std::make_unique<ScriptHost>(plugin);
  attached_.clear();
  order_.clear();
  HostClock::Instance().Set_Timer_Handler([this](const PendingTimer& timer) {
    // A timer comes back to the same script with the same number, as long as
    // the host still holds the script.
    if (scripts_ != nullptr && Holds(timer.script)) {
      scripts_->Timer_Expired(timer.script, timer.object, timer.number);
    }
  });
}

void HostScripts::Unbind() {
  scripts_.reset();
  attached_.clear();
  order_.clear();
  HostClock::Instance().Set_Timer_Handler(nullptr);
}

void* HostScripts::Attach(HostObject object, const char* name, const char* parameters) {
  if (scripts_ == nullptr || object == nullptr || World().Object_At(object) == nullptr) {
    return nullptr;
  }
  void* script = scripts_->Create(name);
  if (script == nullptr) return nullptr;
  scripts_->Parse_Parameters(script, parameters);
  scripts_->Attach_To(script, object);
  World().Add_Script(object, script);
  attached_[script] = object;
  order_[script] = next_order_++;
  // The script is registered before this call, so a custom event sent to the object from inside it
  // already finds the script held.
  scripts_->On_Created(script, object);
  return script;
}

void HostScripts::Deliver_Custom(HostObject receiver, int code, int parameter, HostObject sender) {
  if (scripts_ == nullptr || receiver == nullptr || World().Object_At(receiver) == nullptr) return;
  // A copy, since a handler may attach or destroy scripts while the loop runs; one attached
  // meanwhile misses this event.
  const std::vector<void*> on_object = World().Scripts_On(receiver);
  for (void* script : on_object) {
    if (!Holds(script)) continue;  // a host script of its own, or one destroyed meanwhile
    scripts_->Custom_Event(script, receiver, code, parameter, sender);
  }
}

HostObject HostScripts::Object_Of(const void* script) const {
  auto found = attached_.find(script);
  return found == attached_.end() ? nullptr : found->second;
}

// Drops the world entry, the bookkeeping and the pending timers, but does not destroy the script.
// An unknown script is ignored, so a repeated call changes nothing.
void HostScripts::Forget(void* script) {
  auto found = attached_.find(script);
  if (found == attached_.end()) return;
  World().Remove_Script(found->second, script);
  attached_.erase(found);
  order_.erase(script);
  HostClock::Instance().Cancel_Timers_Of(script);
}

void HostScripts::Destroy_All() {
  if (scripts_ == nullptr) return;
  std::vector<std::pair<uint64_t, void*>> held;
  for (const auto& [script, order] : order_) held.emplace_back(order, const_cast<void*>(script));
  for (auto& [order, script] : held) {
    // Forgetting first means no timer or event reaches the script while it is being destroyed. It
    // also erases from order_, which is why the loop runs over a copy.
    Forget(script);
    scripts_->Destroy(script);
  }
}

}  // namespace simhost
