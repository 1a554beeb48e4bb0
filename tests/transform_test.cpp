/*
 * Checks how lg's scale, rotate, translate, push and pop build up the current matrix and the line
 * scale kept beside it. Both are global, so each step acts on what the last one left until a reset
 * or a pop.
 */
#include "runtime/lg/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct LineScaleCase {
  const char* name;
  std::function<void()> apply;
  double expected;
};

TEST(Transform, LineScaleFollowsScalingOnly) {
  // The line scale averages the two axes' magnitudes: 1 and 3 give 2, and 2 times the mean of 0.5
  // and 1.5 gives 2 again.
  const LineScaleCase cases[] = {
      {"mirrored scale counts magnitudes", [] { lg::scale(2, -2); }, 2.0},
      {"uneven scale averages", [] { lg::scale(1, 3); }, 2.0},
      {"scales multiply", [] { lg::scale(2, 2); lg::scale(0.5f, 1.5f); }, 2.0},
      {"rotation leaves it", [] { lg::rotate(1.0f); }, 1.0},
      {"translation leaves it", [] { lg::translate(5, 7); }, 1.0},
  };
  for (const LineScaleCase& c : cases) {
    lg::resetTransform();
    c.apply();
    EXPECT_DOUBLE_EQ(lg::currentLineScale(), c.expected) << c.name;
  }
}

TEST(Transform, LaterOperationsActInLocalCoordinates) {
  lg::translate(10, 20);
  lg::scale(2, 3);
  lg::translate(1, 1);
  float x, y;
  lg::applyTransform(lg::currentTransform(), 1, 1, x, y);
  // The latest operation reaches the point first: (1, 1) moves to (2, 2), scales to (4, 6) and
  // lands at (14, 26).
  EXPECT_FLOAT_EQ(x, 10 + 2 * 2);
  EXPECT_FLOAT_EQ(y, 20 + 3 * 2);

  lg::resetTransform();
  lg::rotate(float(M_PI / 2));
  lg::translate(1, 0);
  const lg::Transform& t = lg::currentTransform();
  EXPECT_NEAR(t.tx, 0, 1e-6);
  EXPECT_NEAR(t.ty, 1, 1e-6);
}

TEST(Transform, PushAndPopRestoreBothStacks) {
  lg::scale(2, 2);
  lg::push();
  lg::translate(5, 0);
  lg::scale(3, 3);
  EXPECT_DOUBLE_EQ(lg::currentLineScale(), 6.0);
  lg::pop();
  EXPECT_DOUBLE_EQ(lg::currentLineScale(), 2.0);
  EXPECT_FLOAT_EQ(lg::currentTransform().tx, 0);
  EXPECT_FLOAT_EQ(lg::currentTransform().a, 2);

  // The reset changes the current entry alone, so the pop brings the saved scale of 2 back.
  lg::push();
  lg::resetTransform();
  EXPECT_DOUBLE_EQ(lg::currentLineScale(), 1.0);
  EXPECT_FLOAT_EQ(lg::currentTransform().a, 1);
  lg::pop();
  EXPECT_FLOAT_EQ(lg::currentTransform().a, 2);
}

}  // namespace
