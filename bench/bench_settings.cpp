/*
 * Builds the settings text around the given interval, 10 giving "wait_time=10"; its closing
 * newline lets a caller append further keys to [General].
 */
#include "bench/bench_settings.h"

namespace bench {

std::string Paging_Settings(int wait_seconds) {
  return "[General]\n"
         "wait_time=" +
         std::to_string(wait_seconds) +
         "\n"
         "score_threshold=1\n"
         "pm_afk_marked_player=true\n"
         "no_pointscheck_dead_pp=true\n"
         "no_pointscheck_dead_ref=true\n"
         "pm_marked_player_string=You seem to be away. Move, or you may be removed.\n";
}

}  // namespace bench
