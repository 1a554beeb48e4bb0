#include "runtime/lg/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/lg/graphics.h"
#include "runtime/lg/transform.h"

namespace lg {
namespace {

constexpr float TAU = 6.2831855f;
constexpr float HALF_PI = 1.5707964f;
constexpr float PI = 3.1415927f;
constexpr float THREE_HALVES_PI = 4.712389f;
// Closed outline arcs narrower than this are drawn open: their chord would be a blob.
constexpr float NARROW_ARC = 0.06981317f;

// Reused point lists, one per shape family; they grow and never give back storage.
std::vector<Point> lineScratch;
std::vector<Point> arcScratch;
std::vector<Point> roundedRectScratch;
std::vector<Point> ellipseScratch;

// The most segments a curve gets from its radius: a circle some 1.7 million pixels
// across, far larger than any the game draws. Past it a radius without bounds (from a
// damaged save or a hostile host) would cost memory and time without end; every larger
// curve keeps this many segments.
constexpr int MOST_CURVE_SEGMENTS = 4096;

// The rim points of a unit circle in n segments, by segment count: cosine and sine of the
// same float angles, added up the same way, that every ellipse's rim was always worked
// out from, so each vertex stays exactly what it was. The tables for up to 256 segments
// (a circle some 6500 pixels across) are kept, side by side in fixed storage, once
// worked out; larger counts are worked out afresh each time into a table of their own.
constexpr int KEPT_UNIT_CIRCLES = 256;
std::array<Point, KEPT_UNIT_CIRCLES * (KEPT_UNIT_CIRCLES + 1) / 2> keptUnitCircles;
std::array<bool, KEPT_UNIT_CIRCLES + 1> unitCircleKept{};
std::vector<Point> vastUnitCircle;

void fillUnitCircle(std::span<Point> table) {
  auto n = int(table.size());
  float step = TAU / float(n);
  float angle = 0;
  for (int i = 1; i < n; i++) {
    angle += step;
    table[size_t(i)] = {std::cos(angle), std::sin(angle)};
  }
}

// Point i of the table is the rim after i steps of 2 pi / n, for i = 1 .. n - 1; the
// rim's first and last points need no table.
std::span<const Point> unitCircle(int n) {
  if (n > KEPT_UNIT_CIRCLES) {
    vastUnitCircle.resize(size_t(n));
    fillUnitCircle(vastUnitCircle);
    return vastUnitCircle;
  }
  // Table n follows those of 1 .. n - 1 segments.
  std::span<Point> table(keptUnitCircles.data() + size_t(n) * size_t(n - 1) / 2, size_t(n));
  if (!unitCircleKept[size_t(n)]) {
    fillUnitCircle(table);
    unitCircleKept[size_t(n)] = true;
  }
  return table;
}

// Float to int32 toward zero. NaN and values out of range give the most negative int32,
// as the processor's own conversion does, so the segment counts below fall back to 8.
int32_t truncToInt(float v) {
  constexpr float LIMIT = 2147483648.0f;
  if (!(v > -LIMIT && v < LIMIT)) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

// Segments for a curve whose two radii add up to radiusSum: about sqrt(20 * radius in
// pixels), never fewer than 8 nor more than the most a curve gets.
int segmentCount(float radiusSum) {
  float lineScale = float(currentLineScale());
  return std::min(MOST_CURVE_SEGMENTS, std::max(8, truncToInt(std::sqrt(radiusSum * 0.5f * 20.0f * lineScale))));
}

}  // namespace

void polygon(int mode, std::span<const Point> points, bool dropLast) {
  if (mode == LINE) {
    drawPolyline(points);
    return;
  }
  useTexture(whiteTexture());
  size_t used = points.size() - (dropLast && !points.empty() ? 1 : 0);
  if (used < 3) return;
  const Transform& t = currentTransform();
  ColourBytes c = currentColourBytes();
  auto transformed = [&](const Point& p) {
    Point q;
    applyTransform(t, p.x, p.y, q.x, q.y);
    return q;
  };
  Point centre = transformed(points[0]);
  Point previous = transformed(points[1]);
  Vertex* out = appendVertices(3 * (used - 2));
  for (size_t i = 2; i < used; i++, out += 3) {
    Point next = transformed(points[i]);
    writeVertex(out[0], centre.x, centre.y, 0, 0, c.data());
    writeVertex(out[1], previous.x, previous.y, 0, 0, c.data());
    writeVertex(out[2], next.x, next.y, 0, 0, c.data());
    previous = next;
  }
}

void rectangle(int mode, float x, float y, float w, float h) {
  const Point points[5] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
  polygon(mode, points, true);
}

void triangle(int mode, float x1, float y1, float x2, float y2, float x3, float y3) {
  const Point points[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x1, y1}};
  polygon(mode, points, true);
}

void ellipsePoints(int mode, float x, float y, float rx, float ry, int n) {
  // A fill starts from the centre; the rim runs from angle 0 round to angle 0 again.
  size_t first = mode != LINE ? 1 : 0;
  size_t rimPoints = size_t(std::max(n, 1)) + 1;
  std::vector<Point>& p = ellipseScratch;
  p.resize(first + rimPoints);
  p[0] = {x, y};
  p[first] = {x + rx, y};
  if (n > 1) {
    std::span<const Point> unit = unitCircle(n);
    for (int i = 1; i < n; i++) p[first + size_t(i)] = {x + unit[size_t(i)].x * rx, y + unit[size_t(i)].y * ry};
  }
  p.back() = {x + rx, y};
  polygon(mode, p, false);
}

void ellipse(int mode, float x, float y, float rx, float ry) {
  ellipsePoints(mode, x, y, rx, ry, segmentCount(rx + ry));
}

void circle(int mode, float x, float y, float r) { ellipsePoints(mode, x, y, r, r, segmentCount(r + r)); }

void roundedRectangle(int mode, float x, float y, float w, float h, float rx, float ry) {
  int n = segmentCount(std::min(std::fabs(w * 0.5f), rx) + std::min(std::fabs(h * 0.5f), ry));
  // A side too short for any corner (an empty bar, w 0) has square corners: its corners
  // would otherwise stick out past both ends, a shape wider than the box.
  if (rx <= 0 || ry <= 0 || w < 0.02f || h < 0.02f) {
    rectangle(mode, x, y, w, h);
    return;
  }
  // Keep the corners from meeting, so the sides never fold back over each other.
  if (w * 0.5f - 0.01f < rx) rx = w * 0.5f - 0.01f;
  if (h * 0.5f - 0.01f < ry) ry = h * 0.5f - 0.01f;

  int k = std::max(2, n / 4);
  float step = HALF_PI / float(k + 1);
  int P = k + 2;
  std::vector<Point>& p = roundedRectScratch;
  p.resize(size_t(4 * P + 1));
  // Each corner writes one point past its end; the next corner (or the closing point)
  // overwrites it.
  float phi = 0;
  for (int i = 0; i <= P; i++, phi += step) {
    p[size_t(i)] = {x + rx * (1 - std::cos(phi)), y + ry * (1 - std::sin(phi))};
  }
  phi = HALF_PI;
  for (int i = P; i <= 2 * P; i++, phi += step) {
    p[size_t(i)] = {x + w - rx * (1 + std::cos(phi)), y + ry * (1 - std::sin(phi))};
  }
  phi = PI;
  for (int i = 2 * P; i <= 3 * P; i++, phi += step) {
    p[size_t(i)] = {x + w - rx * (1 + std::cos(phi)), y + h - ry * (1 + std::sin(phi))};
  }
  phi = THREE_HALVES_PI;
  for (int i = 3 * P; i <= 4 * P; i++, phi += step) {
    p[size_t(i)] = {x + rx * (1 - std::cos(phi)), y + h - ry * (1 + std::sin(phi))};
  }
  p[size_t(4 * P)] = p[0];
  polygon(mode, p, true);
}

void arc(int mode, int arcType, float x, float y, float r, float angle1, float angle2) {
  int n = segmentCount(r + r);
  float span = std::fabs(angle1 - angle2);
  int m = span < TAU ? truncToInt(span / TAU * float(n) + 0.5f) : n;
  if (m <= 0 || angle1 == angle2) return;
  if (span >= TAU) {
    ellipsePoints(mode, x, y, r, r, m);
    return;
  }
  float step = (angle2 - angle1) / float(m);
  if (step == 0) return;
  if (mode == LINE && arcType == ARC_CLOSED && span < NARROW_ARC) arcType = ARC_OPEN;
  if (mode != LINE && arcType == ARC_OPEN) arcType = ARC_CLOSED;

  std::vector<Point>& p = arcScratch;
  p.clear();
  if (arcType == ARC_PIE) p.push_back({x, y});
  float phi = angle1;
  for (int i = 0; i <= m; i++, phi += step) p.push_back({x + r * std::cos(phi), y + r * std::sin(phi)});
  if (arcType == ARC_PIE) {
    p.push_back({x, y});
  } else if (arcType == ARC_CLOSED) {
    p.push_back(p.front());
  }
  polygon(mode, p, true);
}

void line(float x1, float y1, float x2, float y2) {
  const Point points[2] = {{x1, y1}, {x2, y2}};
  drawPolyline(points);
}

void line3(float x1, float y1, float x2, float y2, float x3, float y3) {
  const Point points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  drawPolyline(points);
}

void linePoints(std::span<const float> coordinates) {
  size_t count = coordinates.size() / 2;
  lineScratch.resize(count);
  for (size_t i = 0; i < count; i++) lineScratch[i] = {coordinates[2 * i], coordinates[2 * i + 1]};
  drawPolyline(lineScratch);
}

}  // namespace lg
