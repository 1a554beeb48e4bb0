#include "world/random.h"

#include <cmath>
#include <cstring>

uint64_t rngState = 0x9E3779B97F4A7C15ull;

uint64_t hashSeed64(uint64_t k) {
  k = (k << 21) - k - 1;
  k = k ^ (k >> 24);
  k = k * 265;
  k = k ^ (k >> 14);
  k = k * 21;
  k = k ^ (k >> 28);
  k = k + (k << 31);
  return k;
}

void seedRandom(uint64_t seed) {
  // The hash maps only one seed to 0, a state the generator could never leave, so one more hash is
  // enough.
  uint64_t s = hashSeed64(seed);
  while (s == 0) s = hashSeed64(s);
  rngState = s;
}

double randomUnit() {
  uint64_t s = rngState;
  s ^= s >> 12;
  s ^= s << 25;
  s ^= s >> 27;
  rngState = s;
  // The fixed top bits make a double in [1, 2) with 52 random bits below them.
  uint64_t bits = ((s * 0x2545F4914F6CDD1Dull) >> 12) | 0x3FF0000000000000ull;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d - 1.0;
}

double randomInt(double lo, double hi) {
  // The + 1 makes hi reachable: for 1..4, a draw of 0.99 gives 1 + floor(3.96) = 4.
  return lo + std::floor(randomUnit() * (hi - lo + 1));
}
