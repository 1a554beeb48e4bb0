/*
 * Checks how the drawing layer batches and where its pixels land, against a real GL context.
 * Drawing an image queues vertices, and the tests watch three things: the queued vertices, the
 * count of draw calls, and the pixels of a captured screen. The window is opened before any image
 * or canvas is made, and images and canvases are locals of a test body, so they are released
 * before TearDown closes the context they belong to.
 */
#include "runtime/lg/graphics.h"

#include <gtest/gtest.h>

#include "runtime/lg/transform.h"
#include "runtime/window/window.h"

namespace {

// A hidden window with a real GL context; every test runs in its own process.
class Graphics : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no drawing runs without a
  // context.
  void SetUp() override { ASSERT_TRUE(openWindow("test", 640, 480, false, true)) << platformError(); }
  void TearDown() override { closeWindow(); }
};

// Opaque pixels of one colour, four bytes each, so a captured pixel shows the colour unblended.
std::shared_ptr<lg::Image> solidImage(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < w * h; i++) pixels.insert(pixels.end(), {r, g, b, 255});
  return std::make_shared<lg::Image>(w, h, pixels.data());
}

// Rows run from the top, four bytes a pixel: in a shot 4 wide, (1, 3) starts at byte (3 * 4 + 1) *
// 4 = 52. The pointer is into the shot, which must outlive it.
const uint8_t* pixelAt(const lg::Screenshot& shot, int x, int y) {
  return &shot.pixels[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
}

}  // namespace

TEST_F(Graphics, WindowHasItsSizeInPixels) {
  EXPECT_EQ(lg::getDimensions().width, 640);
  EXPECT_EQ(lg::getDimensions().height, 480);
}

TEST_F(Graphics, ColourIsClampedAndTruncatedToBytes) {
  lg::setColor(-1, 2, 0.5f, 1);
  lg::Colour c = lg::getColor();
  EXPECT_EQ(c.r, 0);
  EXPECT_EQ(c.g, 1);
  EXPECT_EQ(c.b, 0.5f);
  auto image = solidImage(1, 1, 255, 255, 255);
  lg::drawImage(*image, 0, 0, 0, 1, 1, 0, 0);
  ASSERT_EQ(lg::pendingVertices().size(), 6u);
  const lg::Vertex& v = lg::pendingVertices()[0];
  EXPECT_EQ(v.r, 0);
  EXPECT_EQ(v.g, 255);
  // 0.5 * 255 = 127.5 is cut to 127; rounding would give 128.
  EXPECT_EQ(v.b, 127);
  EXPECT_EQ(v.a, 255);
}

TEST_F(Graphics, FlushesOnTextureBlendAndTargetChanges) {
  auto a = solidImage(2, 2, 255, 0, 0);
  auto b = solidImage(2, 2, 0, 255, 0);
  // Counts are compared with this one, so draws made while the window opened do not matter.
  uint64_t start = lg::drawCallCount();
  lg::drawImage(*a, 0, 0, 0, 1, 1, 0, 0);
  lg::drawImage(*a, 4, 0, 0, 1, 1, 0, 0);
  EXPECT_EQ(lg::drawCallCount(), start) << "same texture shares one draw";
  lg::drawImage(*b, 8, 0, 0, 1, 1, 0, 0);
  EXPECT_EQ(lg::drawCallCount(), start + 1) << "texture change";
  lg::setBlendMode(0);
  EXPECT_EQ(lg::drawCallCount(), start + 1) << "same blend mode does not flush";
  lg::setBlendMode(1);
  EXPECT_EQ(lg::drawCallCount(), start + 2) << "blend change";
  // Puts vertices in the batch again; without them the creation of the canvas would have nothing
  // to flush and the count would not move.
  lg::drawImage(*b, 8, 0, 0, 1, 1, 0, 0);
  auto canvas = std::make_shared<lg::Canvas>(16, 16);
  EXPECT_EQ(lg::drawCallCount(), start + 3) << "canvas creation";
  lg::drawImage(*b, 8, 0, 0, 1, 1, 0, 0);
  lg::setCanvas(canvas);
  EXPECT_EQ(lg::drawCallCount(), start + 4) << "canvas switch";
  lg::setCanvas(nullptr);
  EXPECT_EQ(lg::drawCallCount(), start + 4) << "an empty batch draws nothing";
  lg::drawImage(*b, 8, 0, 0, 1, 1, 0, 0);
  lg::clear(0, 0, 0, 1);
  EXPECT_EQ(lg::drawCallCount(), start + 5) << "clear";
  EXPECT_TRUE(lg::pendingVertices().empty());
}

TEST_F(Graphics, CaptureReturnsTheTopRowFirst) {
  // 3 x 2 pixels of 4 bytes give the 24 bytes below. The rows differ in colour, so a picture left
  // in GL's bottom-up order would fail.
  lg::resize(3, 2);
  lg::clear(0, 0, 1, 1);
  auto red = solidImage(1, 1, 255, 0, 0);
  lg::drawImage(*red, 0, 0, 0, 3, 1, 0, 0);  // the top row only
  lg::Screenshot shot = lg::captureScreen();
  ASSERT_EQ(shot.width, 3);
  ASSERT_EQ(shot.height, 2);
  ASSERT_EQ(shot.pixels.size(), 24u);
  for (int x = 0; x < 3; x++) {
    EXPECT_EQ(pixelAt(shot, x, 0)[0], 255);
    EXPECT_EQ(pixelAt(shot, x, 0)[2], 0);
    EXPECT_EQ(pixelAt(shot, x, 1)[0], 0);
    EXPECT_EQ(pixelAt(shot, x, 1)[2], 255);
  }
}

TEST_F(Graphics, NewCanvasReadsBackTransparent) {
  // The window is made opaque white, so a capture taken from it instead of the canvas would show
  // 255s.
  lg::clear(1, 1, 1, 1);
  auto canvas = std::make_shared<lg::Canvas>(8, 8);
  // A capture has the window's size, so this makes it cover the canvas exactly.
  lg::resize(8, 8);
  lg::setCanvas(canvas);
  lg::Screenshot shot = lg::captureScreen();
  ASSERT_EQ(shot.pixels.size(), 8u * 8u * 4u);
  for (uint8_t byte : shot.pixels) ASSERT_EQ(byte, 0);
  lg::setCanvas(nullptr);
}

TEST_F(Graphics, CanvasIsShownUpright) {
  auto canvas = std::make_shared<lg::Canvas>(4, 4);
  auto green = solidImage(1, 1, 0, 255, 0);
  lg::setCanvas(canvas);
  lg::drawImage(*green, 0, 0, 0, 4, 1, 0, 0);  // the canvas's top row
  lg::setCanvas(nullptr);
  lg::resize(4, 4);
  lg::clear(0, 0, 0, 1);
  lg::drawImageAt(*canvas, 0, 0);
  lg::Screenshot shot = lg::captureScreen();
  EXPECT_EQ(pixelAt(shot, 1, 0)[1], 255);
  EXPECT_EQ(pixelAt(shot, 1, 3)[1], 0);
}

TEST_F(Graphics, ResizeUnderACanvasWaitsForTheWindow) {
  auto canvas = std::make_shared<lg::Canvas>(4, 4);
  lg::setCanvas(canvas);
  lg::resize(2, 2);
  // The reported size changes at once, even while the canvas is bound.
  EXPECT_EQ(lg::getDimensions().width, 2);
  auto blue = solidImage(1, 1, 0, 0, 255);
  lg::drawImage(*blue, 0, 0, 0, 4, 4, 0, 0);  // still covers the whole 4x4 canvas
  lg::Screenshot inCanvas = lg::captureScreen();  // reads the 2x2 corner of the canvas
  EXPECT_EQ(pixelAt(inCanvas, 1, 1)[2], 255);
  lg::setCanvas(nullptr);
}

TEST_F(Graphics, DeletingTheBoundImageKeepsEarlierVertices) {
  lg::resize(4, 4);
  lg::clear(0, 0, 0, 1);
  auto red = solidImage(1, 1, 255, 0, 0);
  lg::drawImage(*red, 0, 0, 0, 4, 4, 0, 0);
  uint64_t before = lg::drawCallCount();
  // Drops the last reference. The queued vertices still need this texture, so they must be drawn
  // before it is deleted.
  red.reset();
  EXPECT_EQ(lg::drawCallCount(), before + 1);
  EXPECT_TRUE(lg::pendingVertices().empty());
  lg::Screenshot shot = lg::captureScreen();
  EXPECT_EQ(pixelAt(shot, 2, 2)[0], 255);
}

TEST_F(Graphics, RotatedScaledImageAboutItsOrigin) {
  lg::push();
  lg::translate(10, 20);
  auto image = solidImage(2, 2, 255, 255, 255);
  // Scaled by 3 about its centre, turned a quarter: the centre lands on (5, 5) + (10, 20).
  lg::drawImage(*image, 5, 5, 1.5707964f, 3, 3, 1, 1);
  lg::pop();
  auto v = lg::pendingVertices();
  ASSERT_EQ(v.size(), 6u);
  float cx = 0, cy = 0;
  // The six vertices are two triangles; 0, 1, 2 and 5 are the four distinct corners, whose mean is
  // the centre.
  for (int i : {0, 1, 2, 5}) {
    cx += v[size_t(i)].x / 4;
    cy += v[size_t(i)].y / 4;
  }
  EXPECT_NEAR(cx, 15, 1e-4);
  EXPECT_NEAR(cy, 25, 1e-4);
  // Corner (0, 0) is (-1, -1) from the origin, (-3, -3) once scaled, and a quarter turn takes (x,
  // y) to (-y, x): (3, -3).
  EXPECT_NEAR(v[0].x, 15 + 3, 1e-4);  // corner (0, 0) after a quarter turn
  EXPECT_NEAR(v[0].y, 25 - 3, 1e-4);
}
