#pragma once
// The one random generator of the game (xorshift64*). Replays re-run the game from a
// seed, so every caller's order of draws is part of the game's behaviour.

#include <cstdint>

extern uint64_t rngState;

uint64_t hashSeed64(uint64_t k);
void seedRandom(uint64_t seed);
// A draw in [0, 1).
double randomUnit();
// One draw turned into a whole number in lo..hi inclusive.
double randomInt(double lo, double hi);
