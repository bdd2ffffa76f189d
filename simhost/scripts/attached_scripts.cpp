/*
 * Records which module scripts sit on which object and passes events and timers on to them. Bind
 * must come first, as it supplies the caller and the timer handler. Attach enters a script in the
 * world, attached_ and order_; Forget takes it out of all three and cancels its timers. Delivery
 * checks attached_ before each call, so a script forgotten meanwhile is not touched.
 */
#include "simhost/scripts/attached_scripts.h"

#include <vector>

#include "simhost/process/call_log.h"
#include "simhost/world/game_world.h"
#include "simhost/world/host_clock.h"

namespace simhost {

void AttachedScripts::Bind(const PluginModule& plugin) {
  caller_ = std::make_unique<ModuleScriptCaller>(plugin);
  // The records are dropped without destroying the scripts; Destroy_All has to run earlier for
  // that, while the old caller is still there.
  attached_.clear();
  order_.clear();
  clock_.Set_Timer_Handler([this](const PendingTimer& timer) {
    // A timer comes back to the same script with the same number, as long as
    // the host still holds the script.
    if (caller_ != nullptr && Holds(timer.script)) {
      caller_->Timer_Expired(timer.script, timer.object, timer.number);
    }
  });
}

void AttachedScripts::Unbind() {
  caller_.reset();
  attached_.clear();
  order_.clear();
  clock_.Set_Timer_Handler(nullptr);
}

void* AttachedScripts::Attach(HostObject object, const char* name, const char* parameters) {
  if (caller_ == nullptr || object == nullptr || world_.Object_At(object) == nullptr) {
    return nullptr;
  }
  void* script = caller_->Create(name);
  if (script == nullptr) return nullptr;
  caller_->Parse_Parameters(script, parameters);
  caller_->Attach_To(script, object);
  // Registered before On_Created, so a timer or event that arises during that call finds the
  // script held.
  world_.Add_Script(object, script);
  attached_[script] = object;
  order_[script] = next_order_++;
  caller_->On_Created(script, object);
  return script;
}

void AttachedScripts::Deliver_Custom(HostObject receiver, int code, int parameter,
                                     HostObject sender) {
  if (caller_ == nullptr || receiver == nullptr || world_.Object_At(receiver) == nullptr) return;
  // A copy, because a script may add or remove scripts while it handles the event. One added on
  // the way does not get this event.
  const std::vector<void*> on_object = world_.Scripts_On(receiver);
  for (void* script : on_object) {
    if (!Holds(script)) continue;  // a host script of its own, or one destroyed meanwhile
    caller_->Custom_Event(script, receiver, code, parameter, sender);
  }
}

HostObject AttachedScripts::Object_Of(const void* script) const {
  auto found = attached_.find(script);
  return found == attached_.end() ? nullptr : found->second;
}

void AttachedScripts::Forget(void* script) {
  auto found = attached_.find(script);
  // An unknown script is ignored, so forgetting twice does no harm.
  if (found == attached_.end()) return;
  world_.Remove_Script(found->second, script);
  attached_.erase(found);
  order_.erase(script);
  clock_.Cancel_Timers_Of(script);
}

void AttachedScripts::Destroy_All() {
  if (caller_ == nullptr) return;
  std::vector<std::pair<uint64_t, void*>> held;
  // Copied out first, since Forget erases from order_ while the scripts are worked through.
  for (const auto& [script, order] : order_) held.emplace_back(order, const_cast<void*>(script));
  for (auto& [order, script] : held) {
    // Forgotten before it is destroyed, so no timer or event can reach a script whose memory is
    // going.
    Forget(script);
    caller_->Destroy(script);
  }
}

}  // namespace simhost
