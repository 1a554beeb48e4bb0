// Draws every shape kind and wrapped text at two scales into the window, checks pixels,
// and leaves the picture as scene_shapes_text.ppm in the working folder for a look.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "runtime/lg/shapes.h"
#include "tests/gl_window.h"

namespace {

using lg::FILL;
using lg::LINE;

using Rgb = std::array<int, 3>;

// Wider than the 280 pixels it is given, so it has to wrap over several lines.
const char* const PARAGRAPH =
    "Gloomcaps brew by the campfire at dusk, while fireflies drift between the birches and the "
    "shopkeeper grumbles about the price of berries.";
const char* const SHORT_PARAGRAPH = "Gloomcaps brew by the campfire at dusk, while fireflies drift.";

// Colour and line width stay set until the next call changes them, so the order matters: the width
// 2 set for the outlined rectangle also applies to the outlined rounded one, and the width 3 of
// the circle to the arcs and the outlined triangle.
void drawShapes() {
  lg::setColor(0.9f, 0.2f, 0.2f, 1);
  lg::rectangle(FILL, 20, 20, 100, 60);
  lg::setColor(1, 1, 1, 1);
  lg::setLineWidth(2);
  lg::rectangle(LINE, 140, 20, 100, 60);
  lg::setColor(0.2f, 0.6f, 1, 1);
  lg::roundedRectangle(FILL, 260, 20, 100, 60, 14, 14);
  lg::setColor(1, 0.85f, 0.3f, 1);
  lg::roundedRectangle(LINE, 380, 20, 100, 60, 14, 14);
  lg::setColor(0.6f, 0.3f, 0.9f, 1);
  lg::ellipse(FILL, 560, 50, 50, 28);

  lg::setColor(0.3f, 0.9f, 0.5f, 1);
  lg::circle(FILL, 60, 140, 35);
  lg::setColor(1, 1, 1, 1);
  lg::setLineWidth(3);
  lg::circle(LINE, 150, 140, 35);
  lg::setColor(1, 0.5f, 0.1f, 1);
  // From 0.3 to 4.5 radians is 4.2, more than half a turn, so pie, open and closed arcs are
  // clearly different in the picture.
  lg::arc(FILL, lg::ARC_PIE, 240, 140, 35, 0.3f, 4.5f);
  lg::arc(LINE, lg::ARC_OPEN, 330, 140, 35, 0.3f, 4.5f);
  lg::arc(LINE, lg::ARC_CLOSED, 420, 140, 35, 0.3f, 4.5f);
  lg::arc(LINE, lg::ARC_PIE, 510, 140, 35, 0.3f, 4.5f);

  lg::setColor(0.9f, 0.9f, 0.3f, 1);
  lg::triangle(FILL, 20, 250, 80, 250, 50, 195);
  lg::setColor(1, 1, 1, 1);
  lg::triangle(LINE, 100, 250, 160, 250, 130, 195);
  // The outline turns inwards, for example at (215, 230), so filling it as if it were convex would
  // colour the notches too.
  const lg::Point star[] = {{200, 195}, {215, 230}, {250, 230}, {222, 250}, {178, 250}, {185, 230}};
  lg::setColor(0.5f, 0.9f, 0.9f, 1);
  lg::polygon(FILL, star, false);
  lg::setLineWidth(1);
  lg::line(270, 195, 340, 250);
  lg::setLineWidth(4);
  lg::line3(360, 250, 390, 195, 420, 250);
  // Pairs of x and y: 14 numbers make seven points with sharp turns. The colour set below is
  // partly transparent, so segments that overlapped at a turn would show as a stronger patch.
  const float zigzag[] = {440, 250, 460, 200, 480, 250, 500, 200, 520, 250, 600, 230, 560, 200};
  lg::setLineWidth(6);
  lg::setColor(1, 0.4f, 0.7f, 0.8f);
  lg::linePoints(zigzag);
}

class Scene : public GlWindowTest {};

TEST_F(Scene, ShapesAndTextAtTwoScales) {
  // The pixel positions below hold only for a window of this size, so the test stops here if it
  // differs.
  ASSERT_EQ(lg::getDimensions().width, 640);
  ASSERT_EQ(lg::getDimensions().height, 480);
  auto font = std::make_shared<lg::Font>(14, 1);
  // The second argument matches the scale of 2 under which this font is drawn.
  auto bigFont = std::make_shared<lg::Font>(14, 2);

  lg::clear(0.1f, 0.22f, 0.14f, 1);
  drawShapes();
  lg::setColor(1, 1, 1, 1);
  lg::setFont(font);
  lg::printWrapped(PARAGRAPH, 20, 270, 280, 0);
  lg::print("Scale 1: left", 20, 345);
  // Width 1 leaves a core of 0.4 pixel: the rows either side are fringe only.
  lg::setLineWidth(1);
  // y = 368.5 is the middle of pixel row 368, so the full colour falls on that row and the fringe
  // on 367 and 369.
  lg::line(150, 368.5f, 300, 368.5f);

  lg::push();
  // Doubles all coordinates until pop: text at (160, 130) with width 150 lands at x from 320 to
  // 620 and y from 260, the box searched for ink at the end.
  lg::scale(2, 2);
  lg::setFont(bigFont);
  lg::setColor(1, 0.95f, 0.8f, 1);
  lg::printWrapped(SHORT_PARAGRAPH, 160, 130, 150, 1);
  lg::setLineWidth(1);
  lg::circle(LINE, 40, 200, 12);
  lg::setColor(0.9f, 0.2f, 0.2f, 1);
  lg::rectangle(FILL, 20, 220, 40, 10);
  lg::pop();

  // Taken after the last drawing call, so one picture serves both the saved file and all checks.
  lg::Screenshot shot = lg::captureScreen();
  writePpm(shot, "scene_shapes_text.ppm");

  // Converts as 0..1 to 0..255 with rounding: 0.22 * 255 + 0.5 is 56.6, cut to 56.
  const Rgb background{int(0.1f * 255 + 0.5f), int(0.22f * 255 + 0.5f), int(0.14f * 255 + 0.5f)};
  // Allows 2 steps per channel, so small rounding differences do not fail the test.
  auto near = [](Rgb a, Rgb b) { return std::abs(a[0] - b[0]) <= 2 && std::abs(a[1] - b[1]) <= 2 && std::abs(a[2] - b[2]) <= 2; };
  const Rgb red{229, 51, 51};
  EXPECT_TRUE(near(pixelAt(shot, 70, 50), red));
  EXPECT_TRUE(near(pixelAt(shot, 10, 10), background));
  // The red rectangle ends at x = 120, so five pixels further right must be untouched.
  EXPECT_TRUE(near(pixelAt(shot, 125, 50), background));
  // The rectangle drawn at scale 2 covers (40..120, 440..460) on screen.
  EXPECT_TRUE(near(pixelAt(shot, 80, 450), red));
  EXPECT_TRUE(near(pixelAt(shot, 80, 465), background));
  // The outline's edge is white, its inside the background.
  EXPECT_TRUE(near(pixelAt(shot, 140, 50), Rgb{255, 255, 255}));
  EXPECT_TRUE(near(pixelAt(shot, 190, 50), background));
  // The thin line: full colour on its row, a blend on the fringe rows, nothing beyond.
  const Rgb white{255, 255, 255};
  EXPECT_TRUE(near(pixelAt(shot, 200, 368), white));
  for (int y : {367, 369}) {
    // A fringe pixel has to lie between the two colours; matching either one would mean that the
    // edge is not smoothed.
    Rgb fringe = pixelAt(shot, 200, y);
    EXPECT_FALSE(near(fringe, background)) << y;
    EXPECT_FALSE(near(fringe, white)) << y;
  }
  EXPECT_TRUE(near(pixelAt(shot, 200, 366), background));
  EXPECT_TRUE(near(pixelAt(shot, 200, 370), background));

  // Both paragraphs left ink in their boxes.
  auto inkIn = [&](int x0, int y0, int x1, int y1) {
    // Counts pixels whose red is above 200. Both text colours have full red and the background
    // about 26, and the boxes lie clear of the other shapes, so only text is counted.
    int ink = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) ink += pixelAt(shot, x, y)[0] > 200;
    return ink;
  };
  EXPECT_GT(inkIn(20, 270, 300, 340), 500);
  EXPECT_GT(inkIn(320, 260, 620, 440), 1000);
}

}  // namespace
