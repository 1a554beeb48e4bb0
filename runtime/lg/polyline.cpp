#include "runtime/lg/polyline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/lg/graphics.h"
#include "runtime/lg/transform.h"

namespace lg {
namespace {

// Reused by every polyline; they grow to the largest line drawn and keep their storage.
struct PolylineScratch {
  std::vector<Point> anchors;
  std::vector<Point> normals;
  std::vector<Point> core;
  std::vector<Point> fringe;
  std::vector<ColourBytes> fringeColours;
};
PolylineScratch polylineScratch;

Point operator+(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
Point operator-(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
Point operator*(Point p, float k) { return {p.x * k, p.y * k}; }
bool operator==(Point p, Point q) { return p.x == q.x && p.y == q.y; }
float length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// The vector scaled to the given length; a zero vector stays as it is.
Point withLength(Point p, float len) {
  float l = length(p);
  return l == 0 ? p : p * (len / l);
}

void addAnchor(Point anchor, Point normal) {
  polylineScratch.anchors.push_back(anchor);
  polylineScratch.normals.push_back(normal);
}

// The segment a line starts from. An open line starts with a virtual segment in front of
// its first point, a loop with its closing segment. Coincident points are passed over so
// that a degenerate outline (a zero-width rectangle, say) still gets a direction; when
// every point coincides the segment is zero and no joint is ever added.
Point startSegment(std::span<const Point> p, bool loop) {
  Point first = p.front();
  if (loop) {
    for (size_t i = p.size() - 1; i-- > 0;) {
      if (!(p[i] == first)) return first - p[i];
    }
  } else {
    for (size_t i = 1; i < p.size(); i++) {
      if (!(p[i] == first)) return p[i] - first;
    }
  }
  return {0, 0};
}

// Where a loop's last joint heads: the first point after the start that differs from it.
Point loopTarget(std::span<const Point> p) {
  for (size_t i = 1; i < p.size(); i++) {
    if (!(p[i] == p.front())) return p[i];
  }
  return p.front();
}

}  // namespace

ColourBytes currentColourBytes() {
  ColourBytes c;
  colourBytes(c.data());
  return c;
}

void addLineJoin(LineJoinState& state, Point q, Point r) {
  Point t = r - q;
  float lenT = length(t);
  if (lenT == 0) return;
  Point nt = Point{-t.y, t.x} * (state.halfWidth / lenT);
  Point s = state.segment;
  Point ns = state.normal;
  float det = s.x * t.y - s.y * t.x;
  if (std::fabs(det) / (state.length * lenT) < 0.05f) {
    addAnchor(q, ns);
    addAnchor(q, ns * -1.0f);
    // A reversal: a zero-area quad keeps the strip from twisting over itself.
    if (s.x * t.x + s.y * t.y < 0) {
      addAnchor(q, ns * -1.0f);
      addAnchor(q, ns);
    }
  } else {
    float lambda = ((nt.x - ns.x) * t.y - (nt.y - ns.y) * t.x) / det;
    Point miter = ns + s * lambda;
    addAnchor(q, miter);
    addAnchor(q, miter * -1.0f);
  }
  state = {t, lenT, nt, state.halfWidth};
}

void drawPolyline(std::span<const Point> p) {
  size_t n = p.size();
  if (n < 2) return;
  PolylineScratch& sc = polylineScratch;
  float pixel = 1.0f / std::max(0.000001f, float(currentLineScale()));
  float hw = 0.5f * getLineWidth() - 0.3f * pixel;
  sc.anchors.clear();
  sc.normals.clear();

  bool loop = p[0] == p[n - 1];
  Point s = startSegment(p, loop);
  float lenS = length(s);
  LineJoinState state{s, lenS, Point{-s.y, s.x} * (hw / lenS), hw};
  for (size_t i = 1; i < n; i++) addLineJoin(state, p[i - 1], p[i]);
  addLineJoin(state, p[n - 1], loop ? loopTarget(p) : p[n - 1] + state.segment);

  // Fewer than two joints only happens when every point coincides: nothing to draw.
  size_t count = sc.normals.size();
  if (count < 4) return;

  sc.core.resize(count);
  for (size_t j = 0; j < count; j++) sc.core[j] = sc.anchors[j] + sc.normals[j];

  size_t fringeCount = 2 * count + (loop ? 0 : 2);
  sc.fringe.resize(fringeCount);
  std::vector<Point>& f = sc.fringe;
  for (size_t j = 0; j + 1 < count; j += 2) {
    f[j] = sc.core[j];
    f[j + 1] = sc.core[j] + withLength(sc.normals[j], pixel);
    size_t k = count - 1 - j;
    f[count + j] = sc.core[k];
    f[count + j + 1] = sc.core[k] + withLength(sc.normals[k], pixel);
  }
  if (!loop) {
    // Square caps: push the outer corners one pixel past both ends, then close the ring.
    size_t last = fringeCount - 1;
    Point spacer = withLength(f[1] - f[3], pixel);
    f[1] = f[1] + spacer;
    f[last - 2] = f[last - 2] + spacer;
    spacer = withLength(f[count - 1] - f[count - 3], pixel);
    f[count - 1] = f[count - 1] + spacer;
    f[count + 1] = f[count + 1] + spacer;
    f[last - 1] = f[0];
    f[last] = f[1];
  }

  ColourBytes colour = currentColourBytes();
  ColourBytes outer = colour;
  outer[3] = 0;
  sc.fringeColours.resize(fringeCount);
  for (size_t j = 0; j < fringeCount; j++) sc.fringeColours[j] = j % 2 == 1 ? outer : colour;

  emitStrip(sc.core, {}, colour);
  emitStrip(sc.fringe, sc.fringeColours, colour);
}

void emitStrip(std::span<const Point> points, std::span<const ColourBytes> colours, ColourBytes colour) {
  if (points.size() <= 2) return;
  useTexture(whiteTexture());
  const Transform& t = currentTransform();
  auto vertexAt = [&](size_t i) {
    const ColourBytes& c = colours.empty() ? colour : colours[i];
    Vertex v{0, 0, 0, 0, c[0], c[1], c[2], c[3]};
    applyTransform(t, points[i].x, points[i].y, v.x, v.y);
    return v;
  };
  // Each point is transformed once; the last two ride along as the strip advances.
  Vertex a = vertexAt(0);
  Vertex b = vertexAt(1);
  for (size_t i = 2; i < points.size(); i++) {
    Vertex c = vertexAt(i);
    appendVertex(a);
    appendVertex(b);
    appendVertex(c);
    a = b;
    b = c;
  }
}

}  // namespace lg
