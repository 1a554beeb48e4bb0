#include "runtime/lg/cover.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/lg/graphics.h"
#include "runtime/lg/transform.h"

namespace lg {
namespace {

// Cells of 8 by 8 pixels: a screen of 1024 by 768 is 12288 cells, cheap to fill and test,
// and fine enough that a crown some 60 pixels across covers whole cells.
constexpr double CELL = 8;
// A cell counts as inside a shape only this many pixels clear of its edge, and a box
// touches every pixel this far round it, so rounding in the vertices never matters.
constexpr double MARGIN = 1;
// A curve has at least 8 segments, so its polygon holds the ellipse shrunk by cos(pi / 8).
constexpr double INSCRIBED = 0.9238795;

struct Pixel {
  double x, y;
};

std::vector<uint8_t> covered;
int columns = 0;
int rows = 0;
double windowW = 0;
double windowH = 0;

bool axisAligned(const Transform& t) { return t.b == 0 && t.c == 0; }

Pixel toPixel(const Transform& t, float x, float y) {
  float px;
  float py;
  applyTransform(t, x, y, px, py);
  return {px, py};
}

// Cell indexes first..last whose span [i, i + 1) * CELL lies within lo..hi, clamped to
// count cells; empty when first > last, as it is for an empty or not-a-number span.
struct CellRange {
  int first, last;
};
CellRange cellsWithin(double lo, double hi, int count) {
  if (!(lo <= hi)) return {1, 0};
  double first = std::max(0.0, std::ceil(lo / CELL));
  double last = std::min(double(count) - 1, std::floor(hi / CELL) - 1);
  if (!(first <= last)) return {1, 0};
  return {int(first), int(last)};
}

// Marks the cells of a convex shape row by row; chord(y) gives the shape's extent across
// the line y as lo..hi, empty when lo > hi. A cell is inside a convex shape when its top
// and bottom edges are.
template <class Chord>
void coverRows(double top, double bottom, Chord chord) {
  CellRange band = cellsWithin(top, bottom, rows);
  for (int j = band.first; j <= band.last; j++) {
    auto [lo1, hi1] = chord(j * CELL);
    auto [lo2, hi2] = chord((j + 1) * CELL);
    CellRange cells = cellsWithin(std::max(lo1, lo2), std::min(hi1, hi2), columns);
    if (cells.first <= cells.last)
      std::fill_n(covered.begin() + j * columns + cells.first, cells.last - cells.first + 1, uint8_t(1));
  }
}

struct Span {
  double lo, hi;
};

}  // namespace

void clearCover() {
  Dimensions size = getDimensions();
  windowW = size.width;
  windowH = size.height;
  columns = int(std::ceil(windowW / CELL));
  rows = int(std::ceil(windowH / CELL));
  covered.assign(size_t(columns) * size_t(rows), 0);
}

void coverEllipse(float x, float y, float rx, float ry) {
  const Transform& t = currentTransform();
  if (!axisAligned(t)) return;
  Pixel c = toPixel(t, x, y);
  double a = std::fabs(double(t.a) * rx);
  double b = std::fabs(double(t.d) * ry);
  double k = INSCRIBED - MARGIN / std::min(a, b);
  if (!(k > 0) || !std::isfinite(c.x + c.y + a + b)) return;
  a *= k;
  b *= k;
  coverRows(c.y - b, c.y + b, [&](double py) {
    double v = (py - c.y) / b;
    double half = a * std::sqrt(std::max(0.0, 1 - v * v));
    return Span{c.x - half, c.x + half};
  });
}

void coverTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
  const Transform& t = currentTransform();
  if (!axisAligned(t)) return;
  Pixel p[3] = {toPixel(t, x1, y1), toPixel(t, x2, y2), toPixel(t, x3, y3)};
  // Shrink the triangle about its incentre until its sides stand MARGIN inside.
  double side[3];
  for (int i = 0; i < 3; i++) side[i] = std::hypot(p[(i + 1) % 3].x - p[(i + 2) % 3].x, p[(i + 1) % 3].y - p[(i + 2) % 3].y);
  double perimeter = side[0] + side[1] + side[2];
  double twiceArea = std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y));
  double inradius = twiceArea / perimeter;
  if (!(inradius > MARGIN) || !std::isfinite(perimeter)) return;
  Pixel centre{(side[0] * p[0].x + side[1] * p[1].x + side[2] * p[2].x) / perimeter,
               (side[0] * p[0].y + side[1] * p[1].y + side[2] * p[2].y) / perimeter};
  double f = (inradius - MARGIN) / inradius;
  for (Pixel& q : p) q = {centre.x + f * (q.x - centre.x), centre.y + f * (q.y - centre.y)};
  double top = std::min({p[0].y, p[1].y, p[2].y});
  double bottom = std::max({p[0].y, p[1].y, p[2].y});
  coverRows(top, bottom, [&](double py) {
    Span s{INFINITY, -INFINITY};
    for (int i = 0; i < 3; i++) {
      const Pixel& a = p[i];
      const Pixel& b = p[(i + 1) % 3];
      if ((py < a.y && py < b.y) || (py > a.y && py > b.y)) continue;
      double px = a.y == b.y ? a.x : a.x + (b.x - a.x) * (py - a.y) / (b.y - a.y);
      double other = a.y == b.y ? b.x : px;
      s = {std::min({s.lo, px, other}), std::max({s.hi, px, other})};
    }
    return s;
  });
}

bool isPaintedOver(float x0, float y0, float x1, float y1) {
  const Transform& t = currentTransform();
  if (!axisAligned(t) || covered.empty()) return false;
  Pixel a = toPixel(t, x0, y0);
  Pixel b = toPixel(t, x1, y1);
  double left = std::min(a.x, b.x) - MARGIN;
  double right = std::max(a.x, b.x) + MARGIN;
  double top = std::min(a.y, b.y) - MARGIN;
  double bottom = std::max(a.y, b.y) + MARGIN;
  if (!std::isfinite(left + right + top + bottom)) return false;
  if (right < 0 || bottom < 0 || left >= windowW || top >= windowH) return true;
  int i0 = int(std::max(0.0, std::floor(left / CELL)));
  int i1 = int(std::min(double(columns) - 1, std::floor(right / CELL)));
  int j0 = int(std::max(0.0, std::floor(top / CELL)));
  int j1 = int(std::min(double(rows) - 1, std::floor(bottom / CELL)));
  for (int j = j0; j <= j1; j++) {
    const uint8_t* row = covered.data() + j * columns;
    if (!std::all_of(row + i0, row + i1 + 1, [](uint8_t c) { return c != 0; })) return false;
  }
  return true;
}

}  // namespace lg
