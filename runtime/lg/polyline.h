#pragma once
// Thick lines: a polyline becomes a core strip with mitred joins plus a one-pixel fringe
// that fades to transparent, so outlines look smooth without multisampling. The point
// lists it builds are reused between calls, so drawing a line allocates nothing once warm.

#include <array>
#include <cstdint>
#include <span>

namespace lg {

struct Point {
  float x, y;
};

using ColourBytes = std::array<uint8_t, 4>;

// One joint of a polyline being built: the running segment, its length and its offset normal.
struct LineJoinState {
  Point segment;
  float length;
  Point normal;
  float halfWidth;
};

// Adds the anchors and normals of the joint at q, heading towards r, to the line
// drawPolyline is building.
void addLineJoin(LineJoinState& state, Point q, Point r);

// The line through the points in the current colour and line width; a loop when the
// first and last points are equal.
void drawPolyline(std::span<const Point> points);

// Appends the triangles (0,1,2), (1,2,3), ... of the transformed points, coloured per
// point when colours are given, else with the one colour.
void emitStrip(std::span<const Point> points, std::span<const ColourBytes> colours, ColourBytes colour);

// The current colour as vertex bytes.
ColourBytes currentColourBytes();

}  // namespace lg
