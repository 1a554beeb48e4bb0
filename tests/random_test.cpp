#include "world/random.h"

#include <gtest/gtest.h>

TEST(Random, SeedVectors) {
  seedRandom(1234);
  EXPECT_EQ(rngState, 0xA5D5CA99CBAB7B01ull);
  EXPECT_EQ(randomUnit(), 0.45583896744789776);
  EXPECT_EQ(randomUnit(), 0.3433929753583007);
  EXPECT_EQ(randomUnit(), 0.5868927380072146);
}

TEST(Random, IntStaysInRange) {
  seedRandom(7);
  for (int i = 0; i < 10000; i++) {
    double v = randomInt(3, 5);
    EXPECT_GE(v, 3);
    EXPECT_LE(v, 5);
  }
}
