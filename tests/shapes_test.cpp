#include "runtime/lg/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tests/gl_window.h"

namespace {

using lg::FILL;
using lg::LINE;
using lg::Vertex;

// The points of a strip, recovered from its triangles (0,1,2), (1,2,3), ...
std::vector<lg::Point> stripPoints(const std::vector<Vertex>& v, size_t firstVertex, size_t triangles) {
  std::vector<lg::Point> points{{v[firstVertex].x, v[firstVertex].y}, {v[firstVertex + 1].x, v[firstVertex + 1].y}};
  for (size_t t = 0; t < triangles; t++) points.push_back({v[firstVertex + 3 * t + 2].x, v[firstVertex + 3 * t + 2].y});
  return points;
}

class Shapes : public GlWindowTest {};

TEST_F(Shapes, CurveSegmentsGrowWithTheOnScreenRadius) {
  struct Case {
    float radius;
    float scale;
    int segments;
  };
  const Case cases[] = {
      {10, 1, 14},   // trunc(sqrt(200))
      {1, 1, 8},     // never below 8
      {10, 4, 28},   // trunc(sqrt(800))
      {0, 1, 8},
      {-5, 1, 8},    // negative product: falls back to 8
      {1e30f, 1, 8}, // past any int: falls back to 8
  };
  for (const Case& c : cases) {
    lg::resetTransform();
    lg::scale(c.scale, c.scale);
    lg::circle(FILL, 0, 0, c.radius);
    std::vector<Vertex> v = takePending();
    // A filled circle is a fan of one triangle per segment.
    EXPECT_EQ(v.size(), size_t(3 * c.segments)) << "radius " << c.radius << " scale " << c.scale;

    lg::ellipse(FILL, 0, 0, c.radius, c.radius);
    EXPECT_EQ(takePending().size(), size_t(3 * c.segments)) << "ellipse radius " << c.radius;
  }
}

TEST_F(Shapes, CircleRimLiesOnTheRadius) {
  lg::translate(100, 50);
  lg::scale(4, 4);
  lg::circle(FILL, 0, 0, 10);
  std::vector<Vertex> v = takePending();
  ASSERT_EQ(v.size(), 3u * 28);
  for (size_t i = 0; i < v.size(); i += 3) {
    EXPECT_FLOAT_EQ(v[i].x, 100);
    EXPECT_FLOAT_EQ(v[i].y, 50);
    for (size_t k = 1; k < 3; k++) EXPECT_NEAR(std::hypot(v[i + k].x - 100, v[i + k].y - 50), 40, 1e-3);
  }
}

// Rims come from tables kept per segment count; every rim point must still be exactly
// the cosine and sine of the angle added up step by step, for small counts, counts a
// table is kept for, and counts past them, drawn again after the table exists.
TEST_F(Shapes, EllipseRimIsTheDirectSineAndCosineBitForBit) {
  const float x = 300.5f, y = 200.25f, rx = 37.3f, ry = 11.7f;
  for (int n : {8, 9, 14, 28, 63, 100, 256, 257, 1500, 28}) {
    SCOPED_TRACE(n);
    lg::ellipsePoints(FILL, x, y, rx, ry, n);
    std::vector<Vertex> v = takePending();
    ASSERT_EQ(v.size(), size_t(3 * n));
    float step = 6.2831855f / float(n);
    float angle = 0;
    for (int i = 1; i < n; i++) {
      angle += step;
      const Vertex& rim = v[size_t(3 * (i - 1) + 2)];
      ASSERT_EQ(rim.x, x + std::cos(angle) * rx) << i;
      ASSERT_EQ(rim.y, y + std::sin(angle) * ry) << i;
    }
    EXPECT_EQ(v.back().x, x + rx);
    EXPECT_EQ(v.back().y, y);
  }
}

TEST_F(Shapes, FilledRectangleIsTwoTrianglesInTheCurrentColour) {
  lg::setColor(1, 0.5f, 0, 1);
  lg::translate(5, 5);
  lg::rectangle(FILL, 10, 20, 30, 40);
  std::vector<Vertex> v = takePending();
  ASSERT_EQ(v.size(), 6u);
  const float expected[6][2] = {{15, 25}, {15, 65}, {45, 65}, {15, 25}, {45, 65}, {45, 25}};
  for (size_t i = 0; i < 6; i++) {
    EXPECT_FLOAT_EQ(v[i].x, expected[i][0]);
    EXPECT_FLOAT_EQ(v[i].y, expected[i][1]);
    EXPECT_EQ(v[i].u, 0);
    EXPECT_EQ(v[i].v, 0);
    EXPECT_EQ(v[i].r, 255);
    EXPECT_EQ(v[i].g, 127);
    EXPECT_EQ(v[i].b, 0);
    EXPECT_EQ(v[i].a, 255);
  }
}

TEST_F(Shapes, OutlinedRectangleHasFourMitredCorners) {
  lg::setLineWidth(2);
  lg::rectangle(LINE, 0, 0, 10, 10);
  std::vector<Vertex> v = takePending();
  // A closed loop of five joints: ten core points, a fringe ring of twenty.
  ASSERT_EQ(v.size(), 3u * 8 + 3u * 18);
  for (const lg::Point& p : stripPoints(v, 0, 8)) {
    float cx = std::round(p.x / 10) * 10;
    float cy = std::round(p.y / 10) * 10;
    EXPECT_NEAR(std::fabs(p.x - cx), 0.7f, 1e-5) << p.x << "," << p.y;
    EXPECT_NEAR(std::fabs(p.y - cy), 0.7f, 1e-5) << p.x << "," << p.y;
  }
}

TEST_F(Shapes, TwoPointLineHasCoreAndFadingFringe) {
  lg::setLineWidth(2);
  lg::line(0, 0, 10, 0);
  std::vector<Vertex> v = takePending();
  // Core: four points, two triangles. Fringe: ten points, eight triangles.
  ASSERT_EQ(v.size(), 6u + 24u);
  auto extent = [&](size_t from, size_t to, auto field) {
    auto [lo, hi] = std::minmax_element(v.begin() + ptrdiff_t(from), v.begin() + ptrdiff_t(to),
                                        [&](const Vertex& a, const Vertex& b) { return field(a) < field(b); });
    return std::pair{field(*lo), field(*hi)};
  };
  auto px = [](const Vertex& a) { return a.x; };
  auto py = [](const Vertex& a) { return a.y; };
  EXPECT_EQ(extent(0, 6, px), std::pair(0.0f, 10.0f));
  EXPECT_EQ(extent(0, 6, py), std::pair(-0.7f, 0.7f));
  EXPECT_EQ(extent(6, 30, px), std::pair(-1.0f, 11.0f));
  EXPECT_FLOAT_EQ(extent(6, 30, py).first, -1.7f);
  EXPECT_FLOAT_EQ(extent(6, 30, py).second, 1.7f);
  for (size_t i = 6; i < v.size(); i++) {
    bool outer = std::fabs(v[i].y) > 1.0f;
    EXPECT_EQ(v[i].a, outer ? 0 : 255) << v[i].x << "," << v[i].y;
  }
}

TEST_F(Shapes, LineScaleThinsTheCoreAndFringeInLocalUnits) {
  lg::setLineWidth(2);
  lg::scale(4, 4);
  lg::line(0, 0, 10, 0);
  std::vector<Vertex> v = takePending();
  ASSERT_EQ(v.size(), 30u);
  // Half width 1 - 0.3 pixel, a pixel being a quarter unit: 0.925 units, 3.7 pixels.
  for (size_t i = 0; i < 6; i++) EXPECT_NEAR(std::fabs(v[i].y), 3.7f, 1e-5);
  float outerY = 0;
  for (size_t i = 6; i < v.size(); i++) outerY = std::max(outerY, std::fabs(v[i].y));
  EXPECT_NEAR(outerY, 4.7f, 1e-5);
}

TEST_F(Shapes, ReversingPolylineAddsAZeroAreaQuad) {
  lg::setLineWidth(2);
  const float reversing[] = {0, 0, 10, 0, 5, 0};
  lg::linePoints(reversing);
  std::vector<Vertex> v = takePending();
  // Eight core points (four of them at the turn) and a fringe of eighteen.
  ASSERT_EQ(v.size(), 3u * 6 + 3u * 16);
  std::vector<lg::Point> core = stripPoints(v, 0, 6);
  const float turnY[4] = {0.7f, -0.7f, -0.7f, 0.7f};
  for (size_t j = 0; j < 4; j++) {
    EXPECT_FLOAT_EQ(core[2 + j].x, 10);
    EXPECT_FLOAT_EQ(core[2 + j].y, turnY[j]);
  }

  const float straight[] = {0, 0, 10, 0, 20, 0};
  lg::linePoints(straight);
  EXPECT_EQ(takePending().size(), 3u * 4 + 3u * 12);
}

TEST_F(Shapes, RepeatedPointsAreSkipped) {
  lg::setLineWidth(3);
  const float plain[] = {0, 0, 10, 0, 10, 10};
  const float repeated[] = {0, 0, 10, 0, 10, 0, 10, 10};
  const float repeatedStart[] = {0, 0, 0, 0, 10, 0, 10, 10};
  lg::linePoints(plain);
  std::vector<Vertex> expected = takePending();
  lg::linePoints(repeated);
  EXPECT_TRUE(sameVertices(takePending(), expected));
  lg::linePoints(repeatedStart);
  EXPECT_TRUE(sameVertices(takePending(), expected));
}

TEST_F(Shapes, ArcsByTypeSpanAndMode) {
  struct Case {
    const char* name;
    int mode;
    int type;
    float angle1, angle2;
    size_t vertices;
  };
  // Radius 10 at line scale 1: 14 segments for the full circle, 7 for a half.
  const Case cases[] = {
      {"filled pie half", FILL, lg::ARC_PIE, 0, float(M_PI), 3 * 7},
      {"filled closed half", FILL, lg::ARC_CLOSED, 0, float(M_PI), 3 * 6},
      {"filled open is closed by its chord", FILL, lg::ARC_OPEN, 0, float(M_PI), 3 * 6},
      {"reversed angles", FILL, lg::ARC_PIE, float(M_PI), 0, 3 * 7},
      {"past a full turn is a circle", FILL, lg::ARC_PIE, 0, 7, 3 * 14},
      {"equal angles", FILL, lg::ARC_PIE, 1, 1, 0},
      {"too narrow for a segment", FILL, lg::ARC_PIE, 0, 0.1f, 0},
  };
  for (const Case& c : cases) {
    lg::arc(c.mode, c.type, 0, 0, 10, c.angle1, c.angle2);
    EXPECT_EQ(takePending().size(), c.vertices) << c.name;
  }
}

TEST_F(Shapes, NarrowClosedOutlineArcIsDrawnOpen) {
  lg::setLineWidth(2);
  const float threeDegrees = 3 * float(M_PI) / 180;
  lg::arc(LINE, lg::ARC_OPEN, 0, 0, 1000, 0, threeDegrees);
  std::vector<Vertex> open = takePending();
  ASSERT_FALSE(open.empty());
  lg::arc(LINE, lg::ARC_CLOSED, 0, 0, 1000, 0, threeDegrees);
  EXPECT_TRUE(sameVertices(takePending(), open));

  const float tenDegrees = 10 * float(M_PI) / 180;
  lg::arc(LINE, lg::ARC_OPEN, 0, 0, 1000, 0, tenDegrees);
  std::vector<Vertex> wideOpen = takePending();
  lg::arc(LINE, lg::ARC_CLOSED, 0, 0, 1000, 0, tenDegrees);
  EXPECT_GT(takePending().size(), wideOpen.size());
}

TEST_F(Shapes, RoundedRectangleStaysInsideItsBox) {
  struct Case {
    float w, h, rx, ry;
    size_t vertices;
  };
  const Case cases[] = {
      {100, 50, 10, 10, 3 * 18},  // 14 segments, 3 points per corner: 21 points, 20 used
      {40, 30, 100, 100, 0},      // radii clamped to just under half the sides
      {40, 30, 0, 5, 6},          // no radius: a plain rectangle
      {1, 14, 4, 4, 0},           // a bar narrower than its corners: a narrow pill
      {0, 14, 4, 4, 6},           // an empty bar, and sides too short for any corner:
      {0.01f, 14, 4, 4, 6},       // plain rectangles
      {40, 0, 4, 4, 6},
      {-8, 14, 4, 4, 6},          // a negative width spans the box to the left of x
  };
  for (const Case& c : cases) {
    lg::roundedRectangle(FILL, 10, 20, c.w, c.h, c.rx, c.ry);
    std::vector<Vertex> v = takePending();
    if (c.vertices > 0) {
      EXPECT_EQ(v.size(), c.vertices) << c.w << " by " << c.h;
    }
    ASSERT_FALSE(v.empty());
    for (const Vertex& p : v) {
      EXPECT_GE(p.x, std::min(10.0f, 10 + c.w) - 1e-4f) << c.w << " by " << c.h;
      EXPECT_LE(p.x, std::max(10.0f, 10 + c.w) + 1e-4f) << c.w << " by " << c.h;
      EXPECT_GE(p.y, 20 - 1e-4f) << c.w << " by " << c.h;
      EXPECT_LE(p.y, 20 + c.h + 1e-4f) << c.w << " by " << c.h;
    }
  }
  // The corners are cut: nothing reaches the box's own corner points.
  lg::roundedRectangle(FILL, 0, 0, 100, 50, 10, 10);
  for (const Vertex& p : takePending()) EXPECT_FALSE((p.x == 0 || p.x == 100) && (p.y == 0 || p.y == 50));
}

TEST_F(Shapes, TrianglesAndPolygons) {
  lg::triangle(FILL, 0, 0, 10, 0, 0, 10);
  EXPECT_EQ(takePending().size(), 3u);
  const lg::Point pentagon[] = {{0, 0}, {10, 0}, {12, 8}, {5, 12}, {-2, 8}};
  lg::polygon(FILL, pentagon, false);
  EXPECT_EQ(takePending().size(), 9u);
  lg::polygon(FILL, pentagon, true);
  EXPECT_EQ(takePending().size(), 6u);
  lg::triangle(LINE, 0, 0, 10, 0, 0, 10);
  // A closed loop of four joints: eight core points, sixteen in the fringe.
  EXPECT_EQ(takePending().size(), 3u * 6 + 3u * 14);
}

TEST_F(Shapes, DegenerateShapesDrawNothingOrASliver) {
  lg::setLineWidth(2);
  struct Case {
    const char* name;
    std::function<void()> draw;
    bool drawsSomething;
  };
  const float onePoint[] = {3, 4};
  const float noPoints[] = {0};
  const lg::Point twoPoints[] = {{0, 0}, {5, 5}};
  const Case cases[] = {
      {"outlined circle of radius 0", [] { lg::circle(LINE, 5, 5, 0); }, false},
      {"outlined empty rectangle", [] { lg::rectangle(LINE, 5, 5, 0, 0); }, false},
      {"line of coincident points", [] { lg::line(5, 5, 5, 5); }, false},
      {"polyline of one point", [&] { lg::linePoints(onePoint); }, false},
      {"polyline of no points", [&] { lg::linePoints(std::span(noPoints, 0)); }, false},
      {"filled two-point polygon", [&] { lg::polygon(FILL, twoPoints, false); }, false},
      {"arc with equal angles", [] { lg::arc(LINE, lg::ARC_PIE, 5, 5, 10, 2, 2); }, false},
      {"filled circle of radius 0", [] { lg::circle(FILL, 5, 5, 0); }, true},
      {"filled empty rectangle", [] { lg::rectangle(FILL, 5, 5, 0, 0); }, true},
      {"outlined zero-width rectangle", [] { lg::rectangle(LINE, 5, 5, 0, 10); }, true},
  };
  for (const Case& c : cases) {
    c.draw();
    std::vector<Vertex> v = takePending();
    EXPECT_EQ(!v.empty(), c.drawsSomething) << c.name;
    for (const Vertex& p : v) {
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.name;
      // A sliver never strays more than the line's fringe from the shape's points.
      EXPECT_LE(std::fabs(p.x - 5), 5.0f) << c.name;
      EXPECT_LE(std::fabs(p.y - 5), 12.0f) << c.name;
    }
  }
}

}  // namespace
