// Whether enough players are in the game for a check (min_players), for the
// whole module: every detector's check asks, and the game log hears only of a
// change, one "_GENERAL" line when the gate closes (too few players: nobody
// is examined) and one when it opens again, never one per check.
#pragma once

#include <cstdint>

// True when `players` is at least `needed`; a check that finds otherwise
// examines nobody. Writes the line when the answer differs from the last one
// (open before the first check).
bool Enough_Players(uint32_t players, uint32_t needed);

// Open again, with nothing said: at each start-up and shut-down.
void Reset_Player_Gate();
