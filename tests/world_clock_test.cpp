/*
 * Checks the running clock in seconds, the blue tea timer measured against it, and the repeatable
 * position noise. The first two work from globals, so each case sets them before the call.
 */
#include "world/clock.h"

#include <gtest/gtest.h>

#include "world/noise.h"
#include "world/state.h"

TEST(WorldClock, CountsDaysAndNights) {
  struct Case {
    const char* phase;
    double t;
    double day;
    double clock;
  };
  // A phase lasts 600 s and a full day 1200 s, with days counted from 1: night 599 of day 3 is 2 *
  // 1200 + 600 + 599 = 3599.
  const Case cases[] = {
      {"day", 0, 1, 0},     {"night", 0, 1, 600},   {"day", 0, 2, 1200},
      {"day", 250, 1, 250}, {"night", 599, 3, 3599},
  };
  for (const Case& c : cases) {
    timeOfDay = TimeOfDay{c.phase, c.t, c.day};
    EXPECT_EQ(worldClock(), c.clock) << c.phase << " " << c.t << " day " << c.day;
  }
}

TEST(BlueTea, ActiveOnlyWithinTwentyMinutesAhead) {
  struct Case {
    double end;
    double clock;
    bool active;
  };
  const Case cases[] = {
      {0, 0, false},         // never brewed
      {1700, 500, true},     // just brewed: 1200 s left
      {1700, 1699, true},
      {1700, 1700, false},   // ran out
      {1700, 2000, false},
      {2500, 1000, false},   // more than 1200 s ahead: the clock went back
  };
  for (const Case& c : cases) {
    blueTeaEnd = c.end;
    // On the first day, in the day phase, the clock equals t, so a case can set it directly, even
    // past 600.
    timeOfDay = TimeOfDay{"day", c.clock, 1};
    EXPECT_EQ(isBlueTeaActive(), c.active) << "end " << c.end << " at " << c.clock;
  }
}

TEST(HashNoise, RepeatableAndInUnitRange) {
  EXPECT_EQ(hashNoise2(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(hashNoise2(1, 0), 0.9216903898159217);
  EXPECT_DOUBLE_EQ(hashNoise2(4500, 3500), 0.5353301801806083);
  // A negative sine still gives a value in [0, 1).
  EXPECT_DOUBLE_EQ(hashNoise2(0, 2), 0.027104793796752347);
  EXPECT_DOUBLE_EQ(hashNoise2(-1, 0), 0.07830961018407834);
  EXPECT_EQ(hashNoise2(123.5, -77.25), hashNoise2(123.5, -77.25));
}
