// Leaving out what later leaves and crowns paint over: lg's cover record on its own
// (circles, triangles, boxes off the window, rotations, numbers that are not numbers), and
// a crowd of plants drawn whole and then without their covered shapes, pixel for pixel.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "runtime/lg/cover.h"
#include "tests/gl_window.h"
#include "view/plants.h"
#include "world/generation.h"
#include "world/random.h"
#include "world/state.h"

namespace {

class Cover : public GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    lg::resetTransform();
    lg::clearCover();
  }
};

struct BoxCase {
  const char* what;
  float x0, y0, x1, y1;
  bool paintedOver;
};

void expectCases(std::span<const BoxCase> cases) {
  for (const BoxCase& c : cases) EXPECT_EQ(lg::isPaintedOver(c.x0, c.y0, c.x1, c.y1), c.paintedOver) << c.what;
}

TEST_F(Cover, ACircleCoversWhatLiesWellInsideItsRim) {
  lg::coverEllipse(320, 240, 100, 100);
  const BoxCase cases[] = {
      {"round the centre", 300, 220, 340, 260, true},
      {"most of the inside", 270, 190, 370, 290, true},
      {"just inside the rim, where the polygon may cut in", 300, 146, 340, 160, false},
      {"across the rim", 380, 220, 430, 260, false},
      {"beside the circle", 440, 220, 470, 260, false},
      {"wholly off the window", 700, 100, 800, 200, true},
      {"partly off the window", 600, 100, 700, 200, false},
  };
  expectCases(cases);
}

TEST_F(Cover, AnEllipseAndATriangleCoverTheirInsides) {
  lg::coverEllipse(160, 240, 40, 150);
  lg::coverTriangle(300, 400, 500, 400, 400, 100);
  const BoxCase cases[] = {
      {"inside the tall ellipse", 145, 150, 175, 330, true},
      {"beside the ellipse's waist", 205, 230, 215, 250, false},
      {"inside the triangle", 380, 300, 420, 380, true},
      {"the triangle's tip", 395, 100, 405, 130, false},
      {"below the triangle's base", 380, 395, 420, 410, false},
      {"between the two", 240, 230, 260, 250, false},
  };
  expectCases(cases);
}

TEST_F(Cover, ShapesFollowTheTransformAndARotationRecordsNothing) {
  lg::push();
  lg::translate(100, 50);
  lg::scale(2, 2);
  lg::coverEllipse(50, 50, 30, 30);
  EXPECT_TRUE(lg::isPaintedOver(40, 40, 60, 60));
  lg::pop();
  EXPECT_TRUE(lg::isPaintedOver(180, 130, 220, 170));
  EXPECT_FALSE(lg::isPaintedOver(40, 40, 60, 60));

  lg::push();
  lg::rotate(0.3f);
  lg::coverEllipse(400, 300, 200, 200);
  EXPECT_FALSE(lg::isPaintedOver(390, 290, 410, 310));
  lg::pop();
  EXPECT_FALSE(lg::isPaintedOver(390, 290, 410, 310));

  lg::clearCover();
  EXPECT_FALSE(lg::isPaintedOver(180, 130, 220, 170));
}

TEST_F(Cover, NumbersThatAreNotNumbersNeitherCoverNorCountAsCovered) {
  lg::coverEllipse(NAN, 240, 100, 100);
  lg::coverEllipse(320, 240, INFINITY, 100);
  lg::coverTriangle(300, 400, INFINITY, 400, 400, 100);
  lg::coverTriangle(300, 400, 500, NAN, 400, 100);
  EXPECT_FALSE(lg::isPaintedOver(310, 230, 330, 250));
  lg::coverEllipse(320, 240, 5000, 5000);
  EXPECT_TRUE(lg::isPaintedOver(310, 230, 330, 250));
  EXPECT_FALSE(lg::isPaintedOver(NAN, 230, 330, 250));
  EXPECT_FALSE(lg::isPaintedOver(310, 230, INFINITY, 250));
}

// A thick wood of every plant shape, size and area, ripe berry bushes and see-through
// crowns among them, as the world draws it: the bushes, then the trees by y.
struct Crowd {
  std::vector<Bush> bushes;
  std::vector<bool> ripe;
  std::vector<Tree> trees;
  std::vector<double> alphas;
};

Crowd makeCrowd() {
  Crowd crowd;
  seedRandom(11);
  for (int i = 0; i < 300; i++) {
    int bi = 1 + i % 5;
    crowd.bushes.push_back({randomInt(-40, 680), randomInt(0, 520), BUSH_SIZES[size_t(randomInt(1, 4))],
                            int(randomInt(1, 4)), randomUnit(), bi, 0});
    crowd.ripe.push_back(i % 2 == 0);
    crowd.trees.push_back(
        {randomInt(-60, 700), randomInt(20, 620), 0.7 + 0.6 * randomUnit(), int(randomInt(1, 3)), randomUnit(), bi});
    crowd.alphas.push_back(i % 7 == 0 ? 0.4 : 1);
  }
  sortTreesByY(crowd.trees);
  return crowd;
}

// Draws the crowd under a scale and a shift, every shape or only those that show, and
// counts the shapes left out.
lg::Screenshot drawCrowd(const Crowd& crowd, float scale, bool leaveOut, int& leftOut) {
  constexpr double WIND = 0.6;
  std::vector<uint32_t> bushShowing(crowd.bushes.size(), ALL_SHAPES);
  std::vector<uint32_t> treeShowing(crowd.trees.size(), ALL_SHAPES);
  lg::clear(0.1f, 0.22f, 0.14f, 1);
  lg::push();
  lg::scale(scale, scale);
  lg::translate(-7, -3);
  if (leaveOut) {
    lg::clearCover();
    for (size_t i = crowd.trees.size(); i-- > 0;)
      treeShowing[i] = treeShapesShowing(crowd.trees[i], crowd.alphas[i], WIND);
    for (size_t i = crowd.bushes.size(); i-- > 0;) bushShowing[i] = bushShapesShowing(crowd.bushes[i], crowd.ripe[i]);
  }
  leftOut = 0;
  for (size_t i = 0; i < crowd.bushes.size(); i++) {
    drawBush(crowd.bushes[i], crowd.ripe[i], bushShowing[i]);
    leftOut += std::popcount(~bushShowing[i]);
  }
  for (size_t i = 0; i < crowd.trees.size(); i++) {
    drawTree(crowd.trees[i], crowd.alphas[i], WIND, treeShowing[i]);
    leftOut += std::popcount(~treeShowing[i]);
  }
  lg::pop();
  return lg::captureScreen();
}

class PlantCrowd : public GlWindowTest {};

TEST_F(PlantCrowd, LeavingOutTheCoveredShapesChangesNoPixel) {
  playClock = 2.1;
  Crowd crowd = makeCrowd();
  for (float scale : {1.0f, 1.28f, 2.0f}) {
    int none = 0;
    int leftOut = 0;
    lg::Screenshot whole = drawCrowd(crowd, scale, false, none);
    lg::Screenshot thinned = drawCrowd(crowd, scale, true, leftOut);
    EXPECT_EQ(none, 0);
    // Most of a wood this thick lies under the crowns in front of it.
    EXPECT_GT(leftOut, 1500) << scale;
    EXPECT_TRUE(whole.pixels == thinned.pixels) << scale;
  }
}

}  // namespace
