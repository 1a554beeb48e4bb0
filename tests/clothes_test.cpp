#include "world/clothes.h"

#include <gtest/gtest.h>

#include <limits>

#include "world/cap_colours.h"

TEST(CapColours, AnyIndexFromTheWireGivesARow) {
  struct Case {
    double index;
    size_t row;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 5}, {6, 0}, {-1, 0}, {2.5, 0},
                        {std::numeric_limits<double>::quiet_NaN(), 0}, {inf, 0}, {-inf, 0}, {1e300, 0}};
  for (const Case& c : cases) EXPECT_EQ(&capColoursFor(c.index), &CAP_COLOURS[c.row]) << c.index;
  EXPECT_EQ(capColoursFor(0), capColoursFor(1));
}

TEST(Clothes, AnItemIsWornOnlyInItsOwnSlot) {
  outfit = {"sunhat", "glasses"};
  EXPECT_TRUE(isWardrobeItemWorn(*findWardrobeItem("sunhat")));
  EXPECT_TRUE(isWardrobeItemWorn(*findWardrobeItem("glasses")));
  EXPECT_FALSE(isWardrobeItemWorn(*findWardrobeItem("cap")));
  EXPECT_FALSE(isWardrobeItemWorn(*findWardrobeItem("glasses3d")));
  outfit = {"glasses", ""};  // an eyes id in the hat slot is not worn as glasses
  EXPECT_FALSE(isWardrobeItemWorn(*findWardrobeItem("glasses")));
}
