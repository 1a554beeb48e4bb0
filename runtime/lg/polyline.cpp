#include "runtime/lg/polyline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/lg/graphics.h"
#include "runtime/lg/transform.h"

namespace lg {
namespace {

// Reused by every polyline; they grow to the largest line drawn and keep their storage.
// drawPolyline makes room in anchors and normals for the most joints a line can have, so
// that adding one only writes; the first `joints` entries are the line's.
struct PolylineScratch {
  std::vector<Point> anchors;
  std::vector<Point> normals;
  size_t joints = 0;
  std::vector<Point> core;
  std::vector<Point> outward;
  std::vector<Point> fringe;
  std::vector<ColourBytes> fringeColours;
};
PolylineScratch polylineScratch;

Point operator+(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
Point operator-(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
Point operator*(Point p, float k) { return {p.x * k, p.y * k}; }
bool operator==(Point p, Point q) { return p.x == q.x && p.y == q.y; }
bool sameBits(Point p, Point q) { return std::memcmp(&p, &q, sizeof(Point)) == 0; }
float length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// The vector scaled to the given length; a zero vector stays as it is.
Point withLength(Point p, float len) {
  float l = length(p);
  return l == 0 ? p : p * (len / l);
}

void addAnchor(Point anchor, Point normal) {
  PolylineScratch& sc = polylineScratch;
  sc.anchors[sc.joints] = anchor;
  sc.normals[sc.joints] = normal;
  sc.joints++;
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
  // One joint per point, of at most four anchors each.
  if (sc.anchors.size() < 4 * n) {
    sc.anchors.resize(4 * n);
    sc.normals.resize(4 * n);
  }
  sc.joints = 0;

  bool loop = p[0] == p[n - 1];
  Point s = startSegment(p, loop);
  float lenS = length(s);
  LineJoinState state{s, lenS, Point{-s.y, s.x} * (hw / lenS), hw};
  for (size_t i = 1; i < n; i++) addLineJoin(state, p[i - 1], p[i]);
  addLineJoin(state, p[n - 1], loop ? loopTarget(p) : p[n - 1] + state.segment);

  // Fewer than two joints only happens when every point coincides: nothing to draw.
  size_t count = sc.joints;
  if (count < 4) return;

  sc.core.resize(count);
  for (size_t j = 0; j < count; j++) sc.core[j] = sc.anchors[j] + sc.normals[j];

  // The fringe's pixel outward from each anchor. Along a straight run (and every line of
  // two points is one) a normal repeats the one two anchors back, bit for bit, and so does
  // its offset: it is taken from there rather than worked out again.
  sc.outward.resize(count);
  for (size_t j = 0; j < count; j++) {
    bool repeats = j >= 2 && sameBits(sc.normals[j], sc.normals[j - 2]);
    sc.outward[j] = repeats ? sc.outward[j - 2] : withLength(sc.normals[j], pixel);
  }

  size_t fringeCount = 2 * count + (loop ? 0 : 2);
  sc.fringe.resize(fringeCount);
  std::vector<Point>& f = sc.fringe;
  for (size_t j = 0; j + 1 < count; j += 2) {
    f[j] = sc.core[j];
    f[j + 1] = sc.core[j] + sc.outward[j];
    size_t k = count - 1 - j;
    f[count + j] = sc.core[k];
    f[count + j + 1] = sc.core[k] + sc.outward[k];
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
  // Joints come in pairs of anchors, so the fringe has an even count: inner, outer, ...
  for (size_t j = 0; j < fringeCount; j += 2) {
    sc.fringeColours[j] = colour;
    sc.fringeColours[j + 1] = outer;
  }

  emitStrip(sc.core, {}, colour);
  emitStrip(sc.fringe, sc.fringeColours, colour);
}

void emitStrip(std::span<const Point> points, std::span<const ColourBytes> colours, ColourBytes colour) {
  if (points.size() <= 2) return;
  useTexture(whiteTexture());
  const Transform& t = currentTransform();
  struct Corner {
    Point at;
    const uint8_t* colour;
  };
  auto corner = [&](size_t i) {
    Corner k{{0, 0}, (colours.empty() ? colour : colours[i]).data()};
    applyTransform(t, points[i].x, points[i].y, k.at.x, k.at.y);
    return k;
  };
  // Each point is transformed once; the last two ride along as the strip advances.
  Corner a = corner(0);
  Corner b = corner(1);
  Vertex* out = appendVertices(3 * (points.size() - 2));
  for (size_t i = 2; i < points.size(); i++, out += 3) {
    Corner c = corner(i);
    writeVertex(out[0], a.at.x, a.at.y, 0, 0, a.colour);
    writeVertex(out[1], b.at.x, b.at.y, 0, 0, b.colour);
    writeVertex(out[2], c.at.x, c.at.y, 0, 0, c.colour);
    a = b;
    b = c;
  }
}

}  // namespace lg
