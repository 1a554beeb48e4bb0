// The letterbox for windows of several shapes, the mapping of window pixels back to the
// design area, the font rebuild threshold, the scene canvas size and the glow sprite.

#include <gtest/gtest.h>

#include "runtime/lg/transform.h"
#include "tests/gl_window.h"
#include "view/letterbox.h"

namespace {

struct LetterboxCase {
  int width, height;
  double virtualWidth, virtualHeight, offsetX, offsetY, scale;
};

// The scale is the smaller of width / 800 and height / 600, and the spare room is split evenly
// between two sides. For 1920 by 1080 that is 1.8: the virtual width is 1920 / 1.8 = 1066.67 and
// the left offset (1066.67 - 800) / 2 = 133.33. The tall 600 by 800 window gets its offset at the
// top instead.
const LetterboxCase LETTERBOX_CASES[] = {
    {1024, 768, 800, 600, 0, 0, 1.28},
    {800, 600, 800, 600, 0, 0, 1},
    {1920, 1080, 1066.6666666666667, 600, 133.33333333333334, 0, 1.8},
    {640, 480, 800, 600, 0, 0, 0.8},
    {600, 800, 800, 1066.6666666666667, 0, 233.33333333333334, 0.75},
};

class Letterbox : public GlWindowTest {};

TEST_F(Letterbox, VirtualScreenKeepsTheWindowAspect) {
  for (const LetterboxCase& c : LETTERBOX_CASES) {
    lg::resize(c.width, c.height);
    // Must follow the resize: it returns the scale and refreshes the virtual size and offsets read
    // below.
    double scale = computeLetterbox();
    EXPECT_NEAR(virtualWidth, c.virtualWidth, 1e-9) << c.width << "x" << c.height;
    EXPECT_NEAR(virtualHeight, c.virtualHeight, 1e-9) << c.width << "x" << c.height;
    EXPECT_NEAR(letterboxOffsetX, c.offsetX, 1e-9) << c.width << "x" << c.height;
    EXPECT_NEAR(letterboxOffsetY, c.offsetY, 1e-9) << c.width << "x" << c.height;
    EXPECT_NEAR(scale, c.scale, 1e-12) << c.width << "x" << c.height;
    EXPECT_NEAR(scale * virtualHeight, c.height, 1e-9) << "one uniform scale fills the window";
  }
}

TEST_F(Letterbox, DesignAreaCornersMapBack) {
  for (const LetterboxCase& c : LETTERBOX_CASES) {
    lg::resize(c.width, c.height);
    double scale = computeLetterbox();
    for (double cx : {0.0, DESIGN_WIDTH}) {
      for (double cy : {0.0, DESIGN_HEIGHT}) {
        // Adds the offset and then scales, the reverse of what windowToVirtual undoes. At 1920 by
        // 1080 the design area's left edge lies at window x 133.33 * 1.8 = 240.
        VirtualPoint p = windowToVirtual((cx + letterboxOffsetX) * scale, (cy + letterboxOffsetY) * scale);
        EXPECT_NEAR(p.x, cx, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(p.y, cy, 1e-9) << c.width << "x" << c.height;
        EXPECT_EQ(p.scale, scale);
      }
    }
  }
}

TEST_F(Letterbox, ClickLeftOfTheDesignAreaIsNegative) {
  lg::resize(1920, 1080);
  // Called straight after the resize, so it has to follow the new size without the caller
  // computing the letterbox. Pixel 160 is 88.89 units in, less the offset of 133.33, giving about
  // -44.44; positions outside the design area are not clamped.
  VirtualPoint p = windowToVirtual(160, 0);
  EXPECT_NEAR(p.x, 160 / 1.8 - 400.0 / 3, 1e-9);
  EXPECT_LT(p.x, 0);
  EXPECT_DOUBLE_EQ(p.y, 0);
}

TEST_F(Letterbox, WindowWithNoHeightKeepsTheLastLetterbox) {
  lg::resize(1920, 1080);
  double scale = computeLetterbox();
  // No height would mean a scale of 0 and a division by it, so the previous values stay in force.
  lg::resize(1920, 0);
  EXPECT_EQ(computeLetterbox(), scale);
  EXPECT_NEAR(virtualWidth, 1066.6666666666667, 1e-9);
  EXPECT_EQ(virtualHeight, 600);
}

TEST_F(Letterbox, DrawCenteredTranslatesAndRestores) {
  lg::resize(1920, 1080);
  computeLetterbox();
  lg::Transform seen{};
  drawCentered([&] { seen = lg::currentTransform(); });
  EXPECT_EQ(seen.tx, float(letterboxOffsetX));
  EXPECT_EQ(seen.ty, 0.0f);
  EXPECT_EQ(lg::currentTransform().tx, 0.0f);
}

TEST_F(Letterbox, FontsAreBuiltAtLeastAtScaleOne) {
  makeUiFonts(0.8);
  // fontScale records the scale asked for, though the fonts themselves are built no smaller than
  // 1.
  EXPECT_EQ(fontScale, 0.8);
  for (size_t i = 0; i < uiFonts.size(); i++) {
    ASSERT_TRUE(uiFonts[i]) << i;
    EXPECT_EQ(uiFonts[i]->dpiScale, 1.0f) << i;
  }
  makeUiFonts(1.8);
  EXPECT_EQ(uiFonts[2]->dpiScale, 1.8f);
  releaseUiFonts();
  EXPECT_FALSE(uiFonts[0]);
}

TEST_F(Letterbox, FontsRebuildOnlyBeyondFourPercent) {
  makeUiFonts(1);
  const lg::Font* first = uiFonts[0].get();
  // 3 percent away from the built scale keeps the same font objects and the old fontScale; 5
  // percent rebuilds them and records the new one.
  ensureSceneCanvas(1.03);
  EXPECT_EQ(uiFonts[0].get(), first);
  EXPECT_EQ(fontScale, 1);
  ensureSceneCanvas(1.05);
  EXPECT_NE(uiFonts[0].get(), first);
  EXPECT_EQ(fontScale, 1.05);
  releaseUiFonts();
}

TEST_F(Letterbox, SceneCanvasFollowsTheRoundedUpVirtualSize) {
  makeUiFonts(1);
  lg::resize(1920, 1080);
  ensureSceneCanvas(computeLetterbox());
  ASSERT_TRUE(sceneCanvas);
  // 1066.67 is rounded up, so the canvas covers the whole virtual width.
  EXPECT_EQ(sceneCanvas->width, 1067);
  EXPECT_EQ(sceneCanvas->height, 600);
  // Same aspect, other resolution: the canvas is kept.
  const lg::Canvas* kept = sceneCanvas.get();
  // 1280 by 720 scales by 1.2 and again gives 1066.67 by 600, so no new canvas is needed.
  lg::resize(1280, 720);
  ensureSceneCanvas(computeLetterbox());
  EXPECT_EQ(sceneCanvas.get(), kept);
  lg::resize(640, 480);
  ensureSceneCanvas(computeLetterbox());
  EXPECT_EQ(sceneCanvas->width, 800);
  EXPECT_EQ(sceneCanvas->height, 600);
  sceneCanvas.reset();
  releaseUiFonts();
}

TEST(Glow, OpaqueCentreTransparentCorners) {
  std::vector<uint8_t> pixels = glowPixels();
  ASSERT_EQ(pixels.size(), 128u * 128u * 4u);
  // Four bytes a pixel, row by row, with alpha last.
  auto alpha = [&](int row, int column) { return pixels[(size_t(row) * 128 + size_t(column)) * 4 + 3]; };
  for (int row : {0, 127})
    for (int column : {0, 127}) EXPECT_EQ(alpha(row, column), 0);
  for (int row : {63, 64})
    for (int column : {63, 64}) EXPECT_EQ(alpha(row, column), 255);
  // Falls off smoothly and symmetrically from the centre.
  EXPECT_GT(alpha(64, 80), alpha(64, 100));
  EXPECT_GT(alpha(64, 100), 0);
  // The centre lies between pixels 63 and 64, at 63.5, so columns 100 and 27 are both 36.5 away.
  EXPECT_EQ(alpha(64, 100), alpha(63, 27));
  // Red is full even in a corner whose alpha is 0: the fade there is in the alpha, not in a darker
  // colour.
  EXPECT_EQ(pixels[0], 255);
}

}  // namespace
