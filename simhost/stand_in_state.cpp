#include "simhost/stand_in_state.h"

namespace simhost {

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
