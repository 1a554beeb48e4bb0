#include "world/berries.h"

#include <gtest/gtest.h>

#include "world/clock.h"
#include "world/state.h"

TEST(Berries, ABerryBushIsRipeFromItsRipeTimeOn) {
  timeOfDay = {"night", 100, 2};  // world clock 1900
  ASSERT_EQ(worldClock(), 1900);
  struct Case {
    int v;
    double ripeAt;
    bool ripe;
  };
  const Case cases[] = {{4, 1900, true}, {4, 1901, false}, {4, 0, true}, {3, 0, false}, {1, 1900, false}};
  for (const Case& c : cases) {
    Bush bush;
    bush.v = c.v;
    bush.ripeAt = c.ripeAt;
    EXPECT_EQ(isBushRipe(bush), c.ripe) << c.v << " " << c.ripeAt;
  }
}
