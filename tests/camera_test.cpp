// The world view's camera and culling maths, without a window: any hero position, even
// one a damaged save or a test poke left at nan or inf, gives a camera inside the world
// and grid spans the size of the view.
#include "view/camera.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Camera, StaysInsideTheWorldForAnyHeroPosition) {
  struct Case {
    double x, y, cameraX, cameraY;
  };
  const Case cases[] = {
      {4500, 3640, 4100, 3340},         {100, 100, 0, 0},
      {8990, 6990, 8200, 6400},         {NAN, NAN, 0, 0},
      {INFINITY, INFINITY, 8200, 6400}, {-INFINITY, -INFINITY, 0, 0},
      {1e300, -1e300, 8200, 0},
  };
  for (const Case& c : cases) {
    placeCamera(c.x, c.y, 800, 600);
    EXPECT_EQ(cameraX, c.cameraX) << c.x;
    EXPECT_EQ(cameraY, c.cameraY) << c.y;
  }
  // A view wider than the world starts at its edge.
  placeCamera(4500, 3640, 12000, 600);
  EXPECT_EQ(cameraX, 0);
}

TEST(Camera, GridSpansCoverTheViewCellByCell) {
  placeCamera(4500, 3640, 800, 600);
  GridSpan columns = viewColumns(50);
  GridSpan rows = viewRows(50);
  EXPECT_EQ(columns.first, 82);
  EXPECT_EQ(columns.last, 98);
  EXPECT_EQ(rows.first, 66);
  EXPECT_EQ(rows.last, 78);
  placeCamera(NAN, INFINITY, 800, 600);
  columns = viewColumns(300);
  rows = viewRows(300);
  EXPECT_EQ(columns.first, 0);
  EXPECT_EQ(columns.last, 2);
  EXPECT_EQ(rows.first, 21);
  EXPECT_EQ(rows.last, 23);
}

TEST(Camera, OnScreenUsesTheLastView) {
  placeCamera(4500, 3640, 1600, 600);
  EXPECT_TRUE(isOnScreen(3700 + 1599, 3340, 1));
  EXPECT_FALSE(isOnScreen(3700 + 1600, 3400, 0));
  EXPECT_FALSE(isOnScreen(NAN, 3400, 80));
}
