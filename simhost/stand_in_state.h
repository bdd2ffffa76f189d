// Everything the stand-in host keeps between the module's calls, in one owner:
// the checking heap, the call log, the platform control, the game world, the
// host clock, the INI files and the attached scripts. Each Host starts it anew
// with Reset(); nothing else resets a part of it.
//
// The module reaches the host through fixed addresses, command-table slots and
// object slots, none of which carries a context argument, so the functions
// behind them find the state through StandIn(). It outlives every Host: a test
// reads the heap's leak report and the call log after its Host is gone.
#pragma once

#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/process/platform_control.h"
#include "simhost/scripts/attached_scripts.h"
#include "simhost/world/game_world.h"
#include "simhost/world/host_clock.h"
#include "simhost/world/host_ini_model.h"

namespace simhost {

struct StandInState {
  StandInState() = default;
  StandInState(const StandInState&) = delete;
  StandInState& operator=(const StandInState&) = delete;

  // An empty stand-in: no blocks, no recorded calls, no hidden entry points or
  // warning boxes, an empty world, the clock at 0 with nothing pending, no INI
  // handles, and no scripts held (the module's Create_Script no longer served).
  void Reset();

  CheckingHeap heap;                 // behind Host_Alloc and Host_Free, and the host's own blocks
  CallLog call_log;                  // every call into the host, and the unexpected ones
  PlatformControl platform;          // the module's GetProcAddress, MessageBoxA, ...
  GameWorld world;                   // objects, players, bases, game data, console
  HostClock clock;                   // timers and delayed events
  HostIniModel ini_files{call_log};  // the handles behind Load_Host_Ini
  AttachedScripts attached_scripts{world, clock};  // the module's scripts on objects
};

namespace stand_in_detail {
// Holds the state without ever destroying it (a union member's destructor never
// runs): a module still loaded at exit may call the host while the process
// tears down its statics.
union Storage {
  Storage() : state() {}
  ~Storage() {}
  StandInState state;
};
extern Storage storage;
}  // namespace stand_in_detail

// The process's one stand-in state: a plain global, so that a host function
// reaches it at no cost beyond its address.
inline StandInState& StandIn() { return stand_in_detail::storage.state; }

}  // namespace simhost
