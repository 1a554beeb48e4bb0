/*
 * Pins the random generator to exact states and draws, then checks its edge cases by running its
 * steps backwards. The tests share the global rngState, so each later one sets it first. The
 * starting-state test must run before anything seeds.
 */
#include "world/random.h"

#include <gtest/gtest.h>

#include "tests/rng_back.h"

TEST(Random, StartsAtTheFixedStateUntilSeeded) {
  EXPECT_EQ(rngState, 0x9E3779B97F4A7C15ull);
}

TEST(Random, SeedVectors) {
  seedRandom(1234);
  EXPECT_EQ(rngState, 0xA5D5CA99CBAB7B01ull);
  EXPECT_EQ(randomUnit(), 0.45583896744789776);
  EXPECT_EQ(randomUnit(), 0.3433929753583007);
  EXPECT_EQ(randomUnit(), 0.5868927380072146);
}

TEST(Random, SameSeedSameSequence) {
  seedRandom(99);
  double a[5];
  for (double& v : a) v = randomUnit();
  seedRandom(99);
  for (double v : a) EXPECT_EQ(randomUnit(), v);
}

TEST(Random, SeedWhoseHashIsZeroIsHashedAgain) {
  // Run the hash backwards from 0 to find the one seed it sends to 0.
  uint64_t k = 0;
  // Multiplying by an odd number can be undone modulo 2^64, so each inverse cancels one hash step,
  // last step first.
  k = k * rngback::inverseOf(1 + (1ull << 31));
  k = rngback::undoXorShiftRight(k, 28);
  k = k * rngback::inverseOf(21);
  k = rngback::undoXorShiftRight(k, 14);
  k = k * rngback::inverseOf(265);
  k = rngback::undoXorShiftRight(k, 24);
  k = (k + 1) * rngback::inverseOf((1ull << 21) - 1);
  // Without this check, a wrong inversion would leave the zero case untested.
  ASSERT_EQ(hashSeed64(k), 0u);
  seedRandom(k);
  EXPECT_EQ(rngState, hashSeed64(0));
  EXPECT_NE(rngState, 0u);
}

TEST(Random, LargestDrawStaysBelowOne) {
  const uint64_t top = (1ull << 52) - 1;
  // Each draw moves the state on, so it is set again before every call.
  rngState = rngback::stateBeforeDraw(top);
  double r = randomUnit();
  EXPECT_EQ(r, 1.0 - 0x1p-52);
  EXPECT_LT(r, 1.0);
  rngState = rngback::stateBeforeDraw(top);
  EXPECT_EQ(randomInt(1, 4), 4);
  rngState = rngback::stateBeforeDraw(top);
  EXPECT_EQ(randomInt(40, 8960), 8960);
  rngState = rngback::stateBeforeDraw(0);
  EXPECT_EQ(randomUnit(), 0.0);
}

TEST(Random, IntStaysInRange) {
  seedRandom(7);
  for (int i = 0; i < 10000; i++) {
    double v = randomInt(3, 5);
    EXPECT_GE(v, 3);
    EXPECT_LE(v, 5);
    // A fraction such as 3.5 would pass both range checks; the cast catches it.
    EXPECT_EQ(v, static_cast<int>(v));
  }
}
