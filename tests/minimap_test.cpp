#include "view/minimap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world/areas.h"

namespace {

int brightened(double c) { return int(std::min(std::max(c * 1.25 + 0.04, 0.0), 1.0) * 255 + 0.5); }

}  // namespace

TEST(Minimap, SixtyFourByFiftyOpaqueRowsNorthFirst) {
  std::vector<uint8_t> pixels = minimapPixels();
  ASSERT_EQ(pixels.size(), 12800u);
  for (size_t i = 3; i < pixels.size(); i += 4) ASSERT_EQ(pixels[i], 255);
  // Near the middle the ground is the home area's own colour.
  const uint8_t* centre = &pixels[(25 * 64 + 32) * 4];
  EXPECT_EQ(centre[0], brightened(AREAS[1].groundColour.r));
  EXPECT_EQ(centre[1], brightened(AREAS[1].groundColour.g));
  EXPECT_EQ(centre[2], brightened(AREAS[1].groundColour.b));
  // Row 0 samples the north edge: its colour is that of the ground at y = 70.
  Rgb north = groundColourAt((32 + 0.5) / 64 * 9000, 70);
  EXPECT_EQ(pixels[(0 * 64 + 32) * 4 + 1], brightened(north.g));
}
