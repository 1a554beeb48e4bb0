#pragma once
// Runs the generator's steps backwards, so a test can make the next draw any value it
// needs and can tell how many draws a call made.

#include <cstdint>

#include "world/random.h"

namespace rngback {

// The inverse of an odd multiplier modulo 2^64 (Newton's iteration).
inline uint64_t inverseOf(uint64_t odd) {
  uint64_t inv = odd;
  for (int i = 0; i < 6; i++) inv *= 2 - odd * inv;
  return inv;
}

inline uint64_t undoXorShiftRight(uint64_t y, int k) {
  uint64_t x = y;
  for (int i = 0; i < 64; i += k) x = y ^ (x >> k);
  return x;
}

inline uint64_t undoXorShiftLeft(uint64_t y, int k) {
  uint64_t x = y;
  for (int i = 0; i < 64; i += k) x = y ^ (x << k);
  return x;
}

// The state before one step of the generator that leads to s.
inline uint64_t previousState(uint64_t s) {
  s = undoXorShiftRight(s, 27);
  s = undoXorShiftLeft(s, 25);
  return undoXorShiftRight(s, 12);
}

// A state from which the next randomUnit() returns exactly k / 2^52. The draw drops the
// low 12 bits of the product; setting one keeps the state away from the stuck state 0.
inline uint64_t stateBeforeDraw(uint64_t k) {
  uint64_t next = ((k << 12) | 0x800) * inverseOf(0x2545F4914F6CDD1Dull);
  return previousState(next);
}

// How many steps lead from `from` to `to`, or -1 when not within limit steps.
inline int drawsBetween(uint64_t from, uint64_t to, int limit = 100000) {
  uint64_t saved = rngState;
  rngState = from;
  int n = 0;
  while (rngState != to && n < limit) {
    randomUnit();
    n++;
  }
  bool found = rngState == to;
  rngState = saved;
  return found ? n : -1;
}

// The value the last draw returned, read from the state it left behind.
inline double lastDrawFrom(uint64_t state) {
  uint64_t saved = rngState;
  rngState = previousState(state);
  double r = randomUnit();
  rngState = saved;
  return r;
}

}  // namespace rngback
