/*
 * Checks how a point in the world maps to area weights, a single area, a ground colour and the
 * odds of each ingredient, and how dark the night is. The six weights are indexed by area number:
 * 1 is the middle, 2 to 5 are the sides. The ingredient and darkness tests set the globals
 * rngState and timeOfDay just before the call that reads them.
 */
#include "world/areas.h"

#include <gtest/gtest.h>

#include "tests/rng_back.h"
#include "world/random.h"
#include "world/state.h"

TEST(Areas, CentreIsWhollyAreaOne) {
  const double points[][2] = {{4500, 3500}, {5200, 3900}, {3600, 3100}};
  for (const auto& p : points) {
    std::array<double, 6> w = areaWeightsAt(p[0], p[1]);
    EXPECT_EQ(w, (std::array<double, 6>{0, 1, 0, 0, 0, 0})) << p[0] << ", " << p[1];
    EXPECT_EQ(areaAt(p[0], p[1]), 1);
  }
  Rgb ground = groundColourAt(4500, 3500);
  EXPECT_EQ(ground.r, AREAS[1].groundColour.r);
  EXPECT_EQ(ground.g, AREAS[1].groundColour.g);
  EXPECT_EQ(ground.b, AREAS[1].groundColour.b);
}

TEST(Areas, EachSideHasItsArea) {
  struct Case {
    double x, y;
    int area;
  };
  const Case cases[] = {{8800, 3500, 2}, {200, 3500, 3}, {4500, 6900, 4}, {4500, 100, 5}};
  for (const Case& c : cases) EXPECT_EQ(areaAt(c.x, c.y), c.area) << c.x << ", " << c.y;
}

TEST(Areas, FarOutTheWeightsAddUpToJustUnderOne) {
  const double points[][2] = {{8800, 3500}, {200, 3500}, {4500, 6900}, {4500, 100},
                              {0, 0},       {9000, 7000}, {7332, 6250}};
  for (const auto& p : points) {
    std::array<double, 6> w = areaWeightsAt(p[0], p[1]);
    EXPECT_EQ(w[0], 0);
    EXPECT_EQ(w[1], 0);
    double sum = w[2] + w[3] + w[4] + w[5];
    EXPECT_LE(sum, 1.0) << p[0] << ", " << p[1];
    EXPECT_GT(sum, 1.0 - 1e-6) << p[0] << ", " << p[1];
  }
}

TEST(Areas, DiagonalBlendsAndTiesGoToTheLowerArea) {
  std::array<double, 6> w = areaWeightsAt(7332, 6250);
  EXPECT_GT(w[2], 0.01);
  EXPECT_GT(w[4], 0.01);
  // On this point of the south-east diagonal the wobbled offsets are equal, so east and
  // south weigh exactly the same.
  const double x = 7332, y = 6312.5139717170432;
  w = areaWeightsAt(x, y);
  // The tie rule is tested only if both weights are the same double, so that is asserted first;
  // area 2 must then win over 4.
  ASSERT_EQ(w[2], w[4]);
  ASSERT_GT(w[2], w[1]);
  EXPECT_EQ(areaAt(x, y), 2);
}

TEST(Areas, IngredientKindTakesOneDrawAtTheOdds) {
  // West is area 3: coffee 0.25, matcha 0.6, tea 0.15.
  ASSERT_EQ(areaAt(200, 3500), 3);
  struct Case {
    uint64_t draw;  // in units of 2^-52
    const char* kind;
  };
  const Case cases[] = {
      {0, "coffee"},
      {(1ull << 50) - 1, "coffee"},
      {1ull << 50, "matcha"},  // exactly 0.25: not below the coffee odds
      {(1ull << 52) / 10 * 8, "matcha"},
      {(1ull << 52) / 10 * 9, "tea"},
      {(1ull << 52) - 1, "tea"},
  };
  for (const Case& c : cases) {
    // Puts the generator one step before the wanted value, so the next draw is draw / 2^52. Eight
    // tenths lies below 0.25 + 0.6 = 0.85, hence matcha; nine tenths lies past it, hence tea.
    uint64_t before = rngback::stateBeforeDraw(c.draw);
    rngState = before;
    EXPECT_EQ(randomIngredientKindAt(200, 3500), c.kind) << c.draw;
    EXPECT_EQ(rngback::drawsBetween(before, rngState, 5), 1);
  }
}

TEST(Areas, NightDarknessEasesOverTheLastTwentySeconds) {
  struct Case {
    const char* phase;
    double t;
    double dark;
  };
  // At t = 590 a day is (590 - 580) / 20 = 0.5 dark, and a night has lost the same half. Day's end
  // and night's start both give 1, so the change of phase makes no jump.
  const Case cases[] = {
      {"day", 0, 0},      {"day", 580, 0},      {"day", 590, 0.5}, {"day", 600, 1},
      {"night", 0, 1},    {"night", 580, 1},    {"night", 590, 0.5}, {"night", 600, 0},
  };
  for (const Case& c : cases) {
    timeOfDay = TimeOfDay{c.phase, c.t, 1};
    EXPECT_EQ(nightDarkness(), c.dark) << c.phase << " " << c.t;
  }
}
