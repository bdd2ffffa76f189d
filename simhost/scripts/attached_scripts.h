// The scripts the host keeps on its objects: the module's scripts attached
// through Attach_Object_Script, their timers on the host clock, custom events
// delivered to every script on the receiver, and the host's clean-up when a
// script is destroyed or the game ends.
#pragma once

#include <map>
#include <memory>

#include "host/host_types.h"
#include "simhost/scripts/module_script_caller.h"

namespace simhost {

class GameWorld;
class HostClock;

class AttachedScripts {
 public:
  // The scripts are put on the world's objects and their timers on the clock.
  AttachedScripts(GameWorld& world, HostClock& clock) : world_(world), clock_(clock) {}
  AttachedScripts(const AttachedScripts&) = delete;
  AttachedScripts& operator=(const AttachedScripts&) = delete;

  // Serves the loaded module (its Create_Script) from now on; forgets every script.
  void Bind(const PluginModule& plugin);
  void Unbind();
  bool Bound() const { return caller_ != nullptr; }
  const ModuleScriptCaller& Caller() const { return *caller_; }

  // What the host does for Attach_Object_Script: create the script by name,
  // hand it its parameters, attach it, put it on the object, then On_Created.
  void* Attach(HostObject object, const char* name, const char* parameters);
  // Every script the host holds on the object receives the event, in the
  // order they were attached; one destroyed on the way is skipped.
  void Deliver_Custom(HostObject receiver, int code, int parameter, HostObject sender);

  // The host has destroyed the script: off its object, its timers dropped.
  void Forget(void* script);
  bool Holds(const void* script) const { return attached_.count(script) != 0; }
  HostObject Object_Of(const void* script) const;

  // The end of the game: every script still held is destroyed through slot 0.
  void Destroy_All();

 private:
  GameWorld& world_;
  HostClock& clock_;
  std::unique_ptr<ModuleScriptCaller> caller_;
  std::map<const void*, HostObject> attached_;
  uint64_t next_order_ = 0;
  std::map<const void*, uint64_t> order_;
};

}  // namespace simhost
