#include "simhost/stand_in_state.h"

namespace simhost {

// Built before main; no other static object's construction uses it.
stand_in_detail::Storage stand_in_detail::storage;

void StandInState::Reset() {
  // The scripts first: they refer to the world's objects and the clock's timers.
  attached_scripts.Unbind();
  heap.Reset();
  call_log.Clear();
  platform.Reset();
  world.Reset();
  clock.Reset();
  ini_files.Reset();
}

}  // namespace simhost
